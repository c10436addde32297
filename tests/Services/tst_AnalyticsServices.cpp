// The report requests of the reporting interface and the backend's insight requests: the bodies
// they send (against golden files), how they read answers, and what they leave out of the log.
#include "AnalyticsFixture.h"
#include "LogCapture.h"
#include "Services/AverageSessionDurationServices.h"
#include "Services/GroupUsersEmailServices.h"
#include "Services/IndividualAverageSessionDurationServices.h"
#include "Services/IndividualKeywordServices.h"
#include "Services/IndividualPopularBookServices.h"
#include "Services/LastLoginService.h"
#include "Services/LoggedInUserServices.h"
#include "Services/LoggedInUserSessionServices.h"
#include "Services/PopularBookServices.h"
#include "Services/SessionDurationService.h"
#include "Services/TopSearchKeywordServices.h"
#include "Services/TotalUsersServices.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QScopeGuard>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
// The report requests that run can make; Q_DECLARE_METATYPE below lets a value serve as a QTest
// data column.
enum class Call {
    Popular,
    Keywords,
    Sessions,
    StudentBooks,
    StudentSessions,
    StudentKeywords,
    TotalUsers,
    LoggedInUsers
};

// Runs one report request and tells whether it produced a record, and with which status it was refused.
std::pair<bool, int> run(Call call, const QString& startDate, const QString& token, const QString& student) {
    // Turns any outcome into a pair: whether it holds a record, and its status. On success the
    // status is 0, as reportBodies checks.
    auto result = [](const auto& outcome) { return std::make_pair(outcome.hasValue(), outcome.status()); };
    // Each case builds its service as a temporary and waits for the request. TotalUsers and
    // LoggedInUsers take only the token, the other cases also take the start date, and the
    // per-student cases take the student id as well.
    switch (call) {
    case Call::Popular:
        return result(awaitTask(PopularBookServices().postPopularBook(startDate, token)));
    case Call::Keywords:
        return result(awaitTask(TopSearchKeywordServices().postTopSearchKeywordServices(startDate, token)));
    case Call::Sessions:
        return result(
            awaitTask(AverageSessionDurationServices().postAverageSessionDuration(startDate, token)));
    case Call::StudentBooks:
        return result(
            awaitTask(IndividualPopularBookServices().postIndividualPopularBook(startDate, token, student)));
    case Call::StudentSessions:
        return result(awaitTask(IndividualAverageSessionDurationServices().postAverageSessionDuration(
            startDate, token, student)));
    case Call::StudentKeywords:
        return result(
            awaitTask(IndividualKeywordServices().postSearchStudentServices(startDate, token, student)));
    case Call::TotalUsers:
        return result(awaitTask(TotalUsersServices().postTotalUsers(token)));
    case Call::LoggedInUsers:
        return result(awaitTask(LoggedInUserServices().postLoggedInUserServices(token)));
    }
    // Reached only for a value outside the enumeration: no record and no status.
    return {false, 0};
}

QByteArray row(std::initializer_list<const char*> values) {
    // Builds one report row: row({"A","B"}) gives
    // {"dimensionValues":[{"value":"A"},{"value":"B"}]}. The ordered JSON keeps the values in the
    // order given.
    Json list = Json::array();
    for (const char* v : values)
        list.push_back(Json{{"value", v}});
    return QByteArray::fromStdString(Json{{"dimensionValues", list}}.dump());
}
} // namespace

Q_DECLARE_METATYPE(Call)

class AnalyticsServicesTest : public QObject {
    Q_OBJECT
    AnalyticsFixture fixture;

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.start()); }
    // Both doubles drop the requests they recorded and the answers the previous test set, so
    // requestsOf and requestCount count only this test's requests.
    void init() {
        fixture.reports.clearRequests();
        fixture.reports.clearAnswers();
        fixture.backend.clearRequests();
        fixture.backend.clearOverrides();
    }

    void reportBodies_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("golden");
        // Each row names the report the reports double files the request under, and the golden
        // file its body must equal. A call simply does not use an empty start date or student.
        QTest::newRow("popular books, a year") << Call::Popular << "360daysAgo"
                                               << ""
                                               << "popularBooks"
                                               << "popularBooks.json";
        QTest::newRow("top keywords, a day") << Call::Keywords << "yesterday"
                                             << ""
                                             << "topKeywords"
                                             << "topKeywords.json";
        QTest::newRow("sessions, a quarter") << Call::Sessions << "90daysAgo"
                                             << ""
                                             << "sessionsByWeekday"
                                             << "sessionsByWeekday.json";
        // The student id with spaces is passed as written; the golden file fixes what the body
        // carries for it.
        QTest::newRow("student's books, id with spaces") << Call::StudentBooks << "30daysAgo"
                                                         << " 12 "
                                                         << "studentBooks"
                                                         << "studentBooks.json";
        QTest::newRow("student's sessions, exact id") << Call::StudentSessions << "7daysAgo"
                                                      << "12"
                                                      << "studentSessions"
                                                      << "studentSessions.json";
        QTest::newRow("student's keywords") << Call::StudentKeywords << "yesterday"
                                            << "12"
                                            << "studentKeywords"
                                            << "studentKeywords.json";
        // The total-users and logged-in-users requests are filed under the same report and match
        // the same golden file, so they send the same body.
        QTest::newRow("users of 7 days") << Call::TotalUsers << ""
                                         << ""
                                         << "weekUsers"
                                         << "weekUsers.json";
        QTest::newRow("logged-in users of 7 days") << Call::LoggedInUsers << ""
                                                   << ""
                                                   << "weekUsers"
                                                   << "weekUsers.json";
    }
    void reportBodies() {
        QFETCH(Call, call);
        QFETCH(QString, startDate);
        QFETCH(QString, student);
        QFETCH(QString, report);
        QFETCH(QString, golden);
        // A successful call yields a record with status 0.
        const auto [value, status] = run(call, startDate, AnalyticsFixture::token, student);
        QVERIFY(value);
        QCOMPARE(status, 0);
        const QList<RecordedRequest> sent = fixture.reports.requestsOf(report);
        // Exactly one request is sent for a report this small, so no further page was asked for.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].path, QByteArray("/v1beta/properties/123456789:runReport"));
        // The token travels only in the authorization header, as a bearer token.
        QCOMPARE(sent[0].header("authorization"), "Bearer " + AnalyticsFixture::token.toUtf8());
        QCOMPARE(sent[0].header("content-type"), QByteArray("application/json"));
        // Bodies are compared in compact form, so spacing in the golden file does not matter.
        QCOMPARE(AnalyticsFixture::compact(sent[0].body), AnalyticsFixture::golden(golden));
    }

    // Every status but 200 comes back refused with its status, never as an empty record; an
    // unknown token is the service's 401.
    void refusedAnswers_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("status");
        QTest::newRow("popular books 401") << Call::Popular << "popularBooks" << 401;
        QTest::newRow("keywords 401") << Call::Keywords << "topKeywords" << 401;
        QTest::newRow("student's sessions 401") << Call::StudentSessions << "studentSessions" << 401;
        QTest::newRow("sessions 500") << Call::Sessions << "sessionsByWeekday" << 500;
        QTest::newRow("student's books 403") << Call::StudentBooks << "studentBooks" << 403;
        QTest::newRow("a redirect is not followed") << Call::Popular << "popularBooks" << 302;
    }
    void refusedAnswers() {
        QFETCH(Call, call);
        QFETCH(QString, report);
        QFETCH(int, status);
        // The 302 row answers with a redirect to the backend double's origin; every other row
        // answers with a JSON error body and its status.
        DoubleAnswer answer =
            status == 302 ? DoubleAnswer::redirect(302, fixture.backend.origin().toEncoded() + "/api/steal")
                          : DoubleAnswer::json(status, R"({"error":{"code":1}})");
        fixture.reports.setAnswer(report, answer);
        const auto [value, refused] =
            run(call, QStringLiteral("7daysAgo"), AnalyticsFixture::token, QStringLiteral("12"));
        QVERIFY(!value);
        QCOMPARE(refused, status);
        // The backend double saw no request, so the redirect was not followed and the token did
        // not reach it.
        QCOMPARE(fixture.backend.requestCount(), 0); // the token went nowhere else
        fixture.reports.clearAnswers();
        // With the set answers cleared, the reports double refuses a token it does not know with
        // 401.
        const auto [value2, unknown] =
            run(call, QStringLiteral("7daysAgo"), QStringLiteral("expired"), QStringLiteral("12"));
        QVERIFY(!value2);
        QCOMPARE(unknown, 401);
    }

    void unreadableAnswersFail_data() {
        QTest::addColumn<QByteArray>("body");
        // Each body arrives with status 200 but cannot be read as the report. The outcome is then
        // failed, unlike a refusal, which carries its status.
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("number as value") << QByteArray(R"({"rows":[{"dimensionValues":[{"value":5}]}]})");
        QTest::newRow("row not an object") << QByteArray(R"({"rows":[7]})");
    }
    void unreadableAnswersFail() {
        QFETCH(QByteArray, body);
        fixture.reports.setAnswer(QStringLiteral("topKeywords"), DoubleAnswer::json(200, body));
        const auto outcome = awaitTask(TopSearchKeywordServices().postTopSearchKeywordServices(
            QStringLiteral("yesterday"), AnalyticsFixture::token));
        QVERIFY(outcome.isFailed());
    }

    void popularBooksKeepOneDownloadRowPerBook() {
        // Four rows: one click for A and three downloads, two of them for A and one for B. The
        // columns are the date, the event and three further values.
        const QByteArray rows = "[" + row({"20250101", "tdl_click", "A", "T", "7"}) + "," +
                                row({"20250102", "tdl_download", "A", "T", "7"}) + "," +
                                row({"20250103", "tdl_download", "A", "T", "8"}) + "," +
                                row({"20250104", "tdl_download", "B", "U", "8"}) + "]";
        fixture.reports.setAnswer(QStringLiteral("popularBooks"),
                                  DoubleAnswer::json(200, R"({"rows":)" + rows + R"(,"totals":[{}]})"));
        const auto outcome = awaitTask(
            PopularBookServices().postPopularBook(QStringLiteral("7daysAgo"), AnalyticsFixture::token));
        QVERIFY(outcome);
        // The click row is dropped and only two download rows remain, the first of them the
        // 20250102 one.
        QCOMPARE(outcome->rows->size(), std::size_t(2));
        QCOMPARE(*outcome->rows->at(0).dimension(0), std::string("20250102"));
        // The answer's totals, one empty object, are not carried into the record.
        QVERIFY(!outcome->totals);
    }

    // A report longer than its limit is read page after page with "offset" until its row count:
    // a year of sessions, over two times the limit of 500 rows, comes whole and in the report's
    // order.
    void longReportsAreReadToTheirLastRow() {
        // The sample's group and one more member who comes every day of the year.
        const AnalyticsSample saved = fixture.reports.sample;
        // The scope guard puts the sample back even when a failing check returns early, so later
        // tests see the original sample.
        const auto restore = qScopeGuard([this, saved] { fixture.reports.sample = saved; });
        // Member 40 gets one session on each of the 360 days before the sample's today, which
        // pushes the report past 1000 rows.
        for (int back = 1; back <= 360; ++back)
            fixture.reports.sample.sessions.append(
                {QStringLiteral("40"), fixture.reports.sample.today.addDays(-back), QTime(9, 0), 1200, true});
        const auto outcome = awaitTask(AverageSessionDurationServices().postAverageSessionDuration(
            QStringLiteral("360daysAgo"), AnalyticsFixture::token));
        QVERIFY(outcome && outcome->rows);
        const QList<RecordedRequest> sent = fixture.reports.requestsOf(QStringLiteral("sessionsByWeekday"));
        // Three pages: the first without an offset, then offsets 500 and 1000, both sent as
        // strings, and every page with a limit of "500".
        QCOMPARE(sent.size(), 3);
        QStringList offsets;
        for (const RecordedRequest& request : sent) {
            const Json body = Json::parse(request.body.toStdString());
            offsets << (body.contains("offset") ? QString::fromStdString(body["offset"].get<std::string>())
                                                : QStringLiteral("-"));
            QVERIFY(body["limit"] == "500");
        }
        QCOMPARE(offsets, (QStringList{"-", "500", "1000"}));
        // The first page's body is the report's own.
        QVERIFY(!sent[0].body.contains("offset"));
        // Running the first body without its limit on the sample gives the whole report, between
        // 1001 and 1500 rows, which is why exactly three pages are needed.
        Json whole = Json::parse(sent[0].body.toStdString());
        whole.erase("limit");
        const Json all = fixture.reports.sample.runReport(whole);
        QVERIFY(all["rows"].size() > 1000 && all["rows"].size() <= 1500);
        // The record holds every row of the whole report, in the same order and with the same
        // JSON.
        QCOMPARE(outcome->rows->size(), all["rows"].size());
        for (std::size_t i = 0; i < all["rows"].size(); ++i)
            QCOMPARE(outcome->rows->at(i).toJson().dump(), all["rows"][i].dump());
        // Totals come back once, not once per page.
        QCOMPARE(outcome->totals->size(), std::size_t(1));
    }

    // How the pages of an answer end: at its row count, at a page without rows, after 20 pages
    // whatever the count says; a page refused or unreadable fails the whole report. Pages:
    // "<status> <body>", in order, the last one repeated.
    void pagedAnswers_data() {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("rows");   // rows of the record; -1: no record
        QTest::addColumn<int>("status"); // the status that refused it; 0: none
        // Every page carries one row; ofMany adds a row count of 1000000 that is never reached.
        const QString oneRow =
            QStringLiteral(R"({"rows":[{"dimensionValues":[{"value":"20250101"},{"value":"law"}]}],)");
        const QString ofMany = oneRow + QStringLiteral(R"("rowCount":1000000})");
        // The page limit stops the reading at 20 requests with one row each, though the count asks
        // for far more.
        QTest::newRow("no more than 20 pages") << QStringList{"200 " + ofMany} << 20 << 20 << 0;
        // A row count sent as the text "2" still counts: two pages, two rows.
        QTest::newRow("the count as text")
            << QStringList{"200 " + oneRow + R"("rowCount":"2"})"} << 2 << 2 << 0;
        // The second page has no rows, so reading ends there with only the first page's row.
        QTest::newRow("a page without rows ends it")
            << QStringList{"200 " + ofMany, R"(200 {"rowCount":1000000})"} << 2 << 1 << 0;
        // Without a row count, the first page is the whole report.
        QTest::newRow("no row count: one page")
            << QStringList{"200 " + oneRow + R"("kind":"k"})"} << 1 << 1 << 0;
        // A refusal on the second page discards the first page's row and reports the refusal's
        // 503.
        QTest::newRow("a later page refused") << QStringList{"200 " + ofMany, "503 {}"} << 2 << -1 << 503;
        // A second page whose rows are an object fails the whole report, with no status.
        QTest::newRow("a later page unreadable")
            << QStringList{"200 " + ofMany, R"(200 {"rows":{}})"} << 2 << -1 << 0;
    }
    void pagedAnswers() {
        QFETCH(QStringList, pages);
        QFETCH(int, requests);
        QFETCH(int, rows);
        QFETCH(int, status);
        for (int i = 0; i < pages.size(); ++i)
            fixture.reports.setAnswer(QStringLiteral("topKeywords"),
                                      DoubleAnswer::json(pages[i].section(QLatin1Char(' '), 0, 0).toInt(),
                                                         pages[i].section(QLatin1Char(' '), 1).toUtf8()),
                                      i + 1 < pages.size() ? 1 : -1);
        const auto outcome = awaitTask(TopSearchKeywordServices().postTopSearchKeywordServices(
            QStringLiteral("360daysAgo"), AnalyticsFixture::token));
        QCOMPARE(fixture.reports.requestsOf(QStringLiteral("topKeywords")).size(), requests);
        // A record exists exactly when the row expects rows, and the status is 0 unless a page
        // refused.
        QCOMPARE(outcome.hasValue(), rows >= 0);
        QCOMPARE(outcome.status(), status);
        if (outcome)
            QCOMPARE(int(outcome->rows->size()), rows);
    }

    void sampleReportsAnswerFromTheDouble() {
        // The student's sessions match the id exactly: "1" is no one, although "12"… contain it.
        const auto one = awaitTask(IndividualAverageSessionDurationServices().postAverageSessionDuration(
            QStringLiteral("360daysAgo"), AnalyticsFixture::token, QStringLiteral("1")));
        QVERIFY(one);
        QVERIFY(!one->rows || one->rows->empty());
        const auto twelve = awaitTask(IndividualAverageSessionDurationServices().postAverageSessionDuration(
            QStringLiteral("360daysAgo"), AnalyticsFixture::token, QStringLiteral("12")));
        // With "12", the fourth dimension of every row is exactly "12".
        QVERIFY(twelve && twelve->rows && !twelve->rows->empty());
        for (const Model::Rows& r : *twelve->rows)
            QCOMPARE(*r.dimension(3), std::string("12"));
    }

    void groupUsersTotal_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("total"); // -1: not a number
        // The total header is found in any letter case. Without it the total is 0, and a value
        // that is not a number leaves no total, which value_or shows as -1.
        QTest::newRow("lower case") << QByteArray("omeka-s-total-results") << QByteArray("3") << qint64(3);
        QTest::newRow("mixed case") << QByteArray("Omeka-S-Total-Results") << QByteArray("42") << qint64(42);
        QTest::newRow("no header") << QByteArray() << QByteArray() << qint64(0);
        QTest::newRow("not a number")
            << QByteArray("omeka-s-total-results") << QByteArray("abc") << qint64(-1);
    }
    void groupUsersTotal() {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(qint64, total);
        // The answer's keys come as "2" then "1", and the first entry read has id "2", so the
        // entries keep the answer's order.
        DoubleAnswer answer = DoubleAnswer::json(200, R"({"2":"b@x","1":"a@x"})");
        if (!header.isEmpty())
            answer.withHeader(header, value);
        fixture.backend.setOverride(QStringLiteral("groups-user-count/"), answer);
        const auto outcome = awaitTask(GroupUsersEmailServices().getGroupUsersServices(QStringLiteral("7")));
        QVERIFY(outcome);
        QCOMPARE(outcome->users.entries.size(), std::size_t(2));
        QCOMPARE(outcome->users.entries[0].id, std::string("2"));
        QCOMPARE(outcome->total.value_or(-1), total);
        // The group id is appended to the path, and no query is sent, not even the key pair.
        QCOMPARE(fixture.backend.lastRequest().target, QByteArray("/api/groups-user-count/7"));
        QVERIFY(fixture.backend.lastRequest().query.isEmpty());
    }

    void groupUsersRefused() {
        fixture.backend.setOverride(QStringLiteral("groups-user-count/"), DoubleAnswer::json(500, "{}"));
        // A 500 comes back as a refusal carrying its status.
        QCOMPARE(awaitTask(GroupUsersEmailServices().getGroupUsersServices(QStringLiteral("7"))).status(),
                 500);
        fixture.backend.clearOverrides();
        // A number where a string is expected makes the call fail instead.
        fixture.backend.setOverride(QStringLiteral("groups-user-count/"),
                                    DoubleAnswer::json(200, R"({"1":2})"));
        QVERIFY(awaitTask(GroupUsersEmailServices().getGroupUsersServices(QStringLiteral("7"))).isFailed());
    }

    void insightBodies() {
        // Three insight requests go to the backend double, and each body is compared with its
        // golden file in compact form, along with its path.
        const auto loggedIn = awaitTask(LoggedInUserSessionServices().postLoggedInUserSessionServices(
            QStringLiteral("7"), QStringLiteral("quater")));
        QVERIFY(loggedIn);
        QCOMPARE(AnalyticsFixture::compact(fixture.backend.lastRequest().body),
                 AnalyticsFixture::golden("loggedInUsersBody.json"));
        QCOMPARE(fixture.backend.lastRequest().header("content-type"), QByteArray("application/json"));
        QCOMPARE(fixture.backend.lastRequest().path, QByteArray("/api/filter-student-login-sessions"));

        SessionDurationService sessions;
        const auto insights =
            awaitTask(sessions.getStudentInsights(QStringLiteral("quarter"), QStringLiteral(" 12 ")));
        QVERIFY(insights);
        // The id " 12 " is sent with its spaces and matches no student, so the insights are empty.
        QVERIFY(insights->empty()); // " 12 " is not "12"
        QCOMPARE(AnalyticsFixture::compact(fixture.backend.lastRequest().body),
                 AnalyticsFixture::golden("studentInsightsBody.json"));
        QCOMPARE(fixture.backend.lastRequest().path, QByteArray("/api/student-insight-by-id"));

        const auto last = awaitTask(LastLoginService().getLastLogin(QStringLiteral("12")));
        QVERIFY(last && last->loginStamp);
        QCOMPARE(AnalyticsFixture::compact(fixture.backend.lastRequest().body),
                 AnalyticsFixture::golden("lastLoginBody.json"));
        QCOMPARE(fixture.backend.lastRequest().path, QByteArray("/api/student-activity"));
        // None of the insight requests carries the key pair in its query.
        for (const RecordedRequest& request : fixture.backend.requests())
            QVERIFY(!request.hasQueryKey(QStringLiteral("key_identity")));
    }

    void insightFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A true value means an unreadable answer, failed with status 0; false means refused with
        // the row's status.
        QTest::addColumn<bool>("failed"); // false: refused with the status
        QTest::newRow("sessions 500") << "student-insight-by-id" << 500 << QByteArray("{}") << false;
        QTest::newRow("sessions without data") << "student-insight-by-id" << 200 << QByteArray("{}") << true;
        QTest::newRow("logged-in users array")
            << "filter-student-login-sessions" << 200 << QByteArray("[]") << true;
        QTest::newRow("last login 404") << "student-activity" << 404 << QByteArray("{}") << false;
    }
    void insightFailures() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        fixture.backend.setOverride(path, DoubleAnswer::json(status, body));
        std::pair<bool, int> result;
        // The path chooses which insight service reads the answer set for it.
        if (path == QLatin1String("student-insight-by-id")) {
            SessionDurationService service;
            const auto o = awaitTask(service.getStudentInsights(QStringLiteral("day"), QStringLiteral("12")));
            result = {o.isFailed(), o.status()};
        } else if (path == QLatin1String("student-activity")) {
            const auto o = awaitTask(LastLoginService().getLastLogin(QStringLiteral("12")));
            result = {o.isFailed(), o.status()};
        } else {
            const auto o = awaitTask(LoggedInUserSessionServices().postLoggedInUserSessionServices(
                QStringLiteral("7"), QStringLiteral("day")));
            result = {o.isFailed(), o.status()};
        }
        QCOMPARE(result.first, failed);
        QCOMPARE(result.second, failed ? 0 : status);
    }

    // Ids, e-mail addresses and the token stay out of the log: statuses and lengths only.
    void logsHoldNoUserData() {
        LogCapture log;
        // Several requests, one of them refused with an address in its body, give the log lines to
        // search. At least one line must exist, or the check below would prove nothing.
        awaitTask(LoggedInUserSessionServices().postLoggedInUserSessionServices(QStringLiteral("7"),
                                                                                QStringLiteral("year")));
        awaitTask(GroupUsersEmailServices().getGroupUsersServices(QStringLiteral("7")));
        awaitTask(LastLoginService().getLastLogin(QStringLiteral("13")));
        SessionDurationService sessions;
        awaitTask(sessions.getStudentInsights(QStringLiteral("year"), QStringLiteral("13")));
        awaitTask(
            PopularBookServices().postPopularBook(QStringLiteral("360daysAgo"), AnalyticsFixture::token));
        fixture.backend.setOverride(
            QStringLiteral("filter-student-login-sessions"),
            DoubleAnswer::json(500, R"({"secret":"amina.diallo@university.example"})"));
        awaitTask(LoggedInUserSessionServices().postLoggedInUserSessionServices(QStringLiteral("7"),
                                                                                QStringLiteral("day")));
        QVERIFY(!log.lines().isEmpty());
        // No line holds either mail domain, the token or the word Principles, yet status lines
        // such as the popular-books one are still logged.
        QCOMPARE(
            log.firstLineWithAny({QStringLiteral("@university.example"), QStringLiteral("@tamsel.example"),
                                  AnalyticsFixture::token, QStringLiteral("Principles")}),
            QString());
        QVERIFY(log.contains(QStringLiteral("Response status code of PopularBookServices: 200")));
    }
};

TDL_TEST_MAIN(AnalyticsServicesTest)
#include "tst_AnalyticsServices.moc"
