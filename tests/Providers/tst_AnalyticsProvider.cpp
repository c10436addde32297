// The statistics view's state holder: range mappings, figures and texts, the weekday figures, the
// row accessors, and its requests against the doubles (stale answers dropped, failures marked).
#include "AnalyticsFixture.h"
#include "LogCapture.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using Json = nlohmann::ordered_json;
using Request = AnalyticsProvider::Request;

namespace {
// Builds one report row. Each dimension becomes {"value": v}, and a null pointer becomes an empty
// object, so a row can lack one dimension's value while later ones keep their place. Metrics are
// built the same way but must not be null. For example, rowJson({"1", nullptr}, {"7"}) gives two
// dimensions, the second empty, and one metric "7".
Json rowJson(std::initializer_list<const char*> dimensions, std::initializer_list<const char*> metrics = {}) {
    Json d = Json::array(), m = Json::array();
    for (const char* v : dimensions)
        d.push_back(v ? Json{{"value", v}} : Json::object());
    for (const char* v : metrics)
        m.push_back(Json{{"value", v}});
    return Json{{"dimensionValues", d}, {"metricValues", m}};
}

// The rows go under "rows". "totals" is added only when a total is given, as one row with no
// dimensions and that single metric, so a null total means a record with no totals at all.
template <class Record> Record record(Json rows, const char* total = nullptr) {
    Json json{{"rows", rows}};
    if (total)
        json["totals"] = Json::array({rowJson({}, {total})});
    return Record::fromJson(json);
}

// Reads the first date range's startDate from a report request's JSON body; the get call throws if
// no string is there.
QString startDateOf(const RecordedRequest& request) {
    return QString::fromStdString(
        Json::parse(request.body.toStdString())["dateRanges"][0]["startDate"].get<std::string>());
}

// Returns the "filter" word of a backend request body, such as "day" or "month".
QString filterOf(const RecordedRequest& request) {
    return QString::fromStdString(Json::parse(request.body.toStdString())["filter"].get<std::string>());
}

// Gives a successful report answer with one row: a date, the given term, "book", and one user.
// Tests use the term to tell which of two requests' answers the holder kept.
DoubleAnswer keywordAnswer(const char* term) {
    return DoubleAnswer::json(
        200, QByteArray::fromStdString(
                 Json{{"rows", Json::array({rowJson({"20250101", term, "book"}, {"1"})})}}.dump()));
}
} // namespace

// The doubles in fixture live for the whole test case and are started once. Providers and holder
// are built anew for every test in init.
class AnalyticsProviderTest : public QObject {
    Q_OBJECT
    AnalyticsFixture fixture;
    std::unique_ptr<Providers> providers;
    // Points into providers, so it is only valid between init and cleanup.
    AnalyticsProvider* holder = nullptr;

    // Returns the backend requests whose path is "/api/" followed by the given path, in the order
    // they were recorded.
    QList<RecordedRequest> backendRequests(const QByteArray& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : fixture.backend.requests())
            if (r.path == "/api/" + path)
                found.append(r);
        return found;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.start()); }
    // The doubles outlive each test, so their recorded requests, scripted report answers and
    // backend overrides are cleared here. Request counts then start at zero in each test, and an
    // earlier test's script cannot answer a later one.
    void init() {
        providers = std::make_unique<Providers>();
        holder = providers->get<AnalyticsProvider>();
        holder->setAccessToken(AnalyticsFixture::token);
        fixture.reports.clearRequests();
        fixture.reports.clearAnswers();
        fixture.backend.clearRequests();
        fixture.backend.clearOverrides();
    }
    // holder is cleared first, since it points into the Providers about to be destroyed.
    void cleanup() {
        holder = nullptr;
        providers.reset();
    }

    // Uses its own Providers, without the token init sets, to check the defaults. These are zero
    // lengths and the placeholder texts the row accessors give for index 0 of empty lists.
    void freshHolder() {
        Providers fresh;
        auto* h = fresh.get<AnalyticsProvider>();
        QCOMPARE(h->selectDateRangeValue, QStringLiteral("Day"));
        QCOMPARE(h->currentDataRangeChoice(), QStringLiteral("yesterday"));
        QCOMPARE(h->currentDateChoice(), QStringLiteral("day"));
        QCOMPARE(h->totalLoggedInUserLength(), 0);
        QCOMPARE(h->totalSiteUserLength(), 0);
        QCOMPARE(h->nonLoggedInUserLength(), 0);
        QCOMPARE(h->popularBookLength(), 0);
        QCOMPARE(h->getPopularBookName(0), QStringLiteral("No Book Name"));
        QCOMPARE(h->getPopularBookAuthorName(0), QStringLiteral("No Author Name"));
        QCOMPARE(h->loggedUserEmail(0), QStringLiteral("N/A"));
        QCOMPARE(h->nonLoggedUserId(0), QStringLiteral("N/A"));
        QCOMPARE(h->siteUserId(0), QStringLiteral("N/A"));
        QCOMPARE(h->totalAverageSessionTime(), QStringLiteral("0 h : 0 min"));
        QCOMPARE(h->totalHomeAverageSessionTime(), QString());
        QCOMPARE(h->studentID(), QString());
        QVERIFY(h->accessToken.isEmpty());
    }

    // English and French labels map alike to a report start date, a sessions filter word and a
    // student filter word. "Quarter" and "Quatrième" give the student word "quarter" but the
    // sessions word "quater", while "Quater" gives "quater" for both. An unlisted label such as
    // "Decade" falls back to yesterday and "day" for the first two, while its student word is
    // "decade".
    void rangeMappings_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("sessionsWord");
        QTest::addColumn<QString>("studentWord");
        QTest::newRow("Day") << "Day"
                             << "yesterday"
                             << "day"
                             << "day";
        QTest::newRow("Jour") << "Jour"
                              << "yesterday"
                              << "day"
                              << "day";
        QTest::newRow("Week") << "Week"
                              << "7daysAgo"
                              << "week"
                              << "week";
        QTest::newRow("Semaine") << "Semaine"
                                 << "7daysAgo"
                                 << "week"
                                 << "week";
        QTest::newRow("Month") << "Month"
                               << "30daysAgo"
                               << "month"
                               << "month";
        QTest::newRow("Mois") << "Mois"
                              << "30daysAgo"
                              << "month"
                              << "month";
        QTest::newRow("Quarter") << "Quarter"
                                 << "90daysAgo"
                                 << "quater"
                                 << "quarter";
        QTest::newRow("Quatrième") << QStringLiteral("Quatrième") << "90daysAgo"
                                   << "quater"
                                   << "quarter";
        QTest::newRow("Quater") << "Quater"
                                << "90daysAgo"
                                << "quater"
                                << "quater";
        QTest::newRow("Year") << "Year"
                              << "360daysAgo"
                              << "year"
                              << "year";
        QTest::newRow("Année") << QStringLiteral("Année") << "360daysAgo"
                               << "year"
                               << "year";
        QTest::newRow("other") << "Decade"
                               << "yesterday"
                               << "day"
                               << "decade";
    }
    // startDateFor and sessionsFilterFor are static, while getSelectedFilterItem needs the holder.
    void rangeMappings() {
        QFETCH(QString, label);
        QFETCH(QString, startDate);
        QFETCH(QString, sessionsWord);
        QFETCH(QString, studentWord);
        QCOMPARE(AnalyticsProvider::startDateFor(label), startDate);
        QCOMPARE(AnalyticsProvider::sessionsFilterFor(label), sessionsWord);
        QCOMPARE(holder->getSelectedFilterItem(label), studentWord);
    }

    // The total is in seconds and is rounded to whole minutes. 3723 s is 62.05 min, so 1 h 2 min,
    // and 5400.75 s is 90.01 min, so 1 h 30 min. 3599.5 s is 59.99 min, which rounds to 60 and
    // shows as 1 h 0 m, not 0 h 60 m; 30 s is half a minute and rounds up. A total that is not a
    // number counts as zero. With no total the home text is empty, while the full text is still "0
    // h : 0 min".
    void averageTexts_data() {
        QTest::addColumn<QString>("seconds"); // "" for no total
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("full");
        QTest::newRow("1 h 2 min") << "3723"
                                   << "1 h 2 m"
                                   << "1 h : 2 min";
        QTest::newRow("fraction") << "5400.75"
                                  << "1 h 30 m"
                                  << "1 h : 30 min";
        QTest::newRow("never 60 minutes") << "3599.5"
                                          << "1 h 0 m"
                                          << "1 h : 0 min";
        QTest::newRow("half a minute rounds up") << "30"
                                                 << "0 h 1 m"
                                                 << "0 h : 1 min";
        QTest::newRow("not a number") << "abc"
                                      << "0 h 0 m"
                                      << "0 h : 0 min";
        QTest::newRow("no total") << ""
                                  << ""
                                  << "0 h : 0 min";
    }
    void averageTexts() {
        QFETCH(QString, seconds);
        QFETCH(QString, home);
        QFETCH(QString, full);
        const QByteArray text = seconds.toUtf8();
        // text owns the bytes that total points to and outlives both record calls below.
        const char* total = seconds.isEmpty() ? nullptr : text.constData();
        // The group and student records get the same total, so both pairs of texts must agree.
        holder->setAverageSessionDurationModel(
            record<Model::AverageSessionDurationModel>(Json::array(), total));
        holder->setIndividualAverageSessionDurationModel(
            record<Model::IndividualAverageSessionDurationModel>(Json::array(), total));
        QCOMPARE(holder->totalHomeAverageSessionTime(), home);
        QCOMPARE(holder->totalAverageSessionTime(), full);
        QCOMPARE(holder->totalIndividualHomeAverageSessionTime(), home);
        QCOMPARE(holder->totalIndividualAverageSessionTime(), full);
    }

    // Each weekday's bar is the average of its rows weighted by their user counts, Monday to
    // Sunday, for the group and for a student alike; the busiest day is the highest of the seven.
    // Rows: "<day> <seconds> <users>", "-" for no user count.
    void weekdayFigures_data() {
        // Bars read as hours dot minutes. Monday is (3600·1 + 1200·2) / 3 = 2000 s, which is 0 h
        // 33 min, "0.33"; Wednesday's 600 s is "0.10". Sunday is (7200·2 + 3600·2) / 4 = 5400 s,
        // "1.30", above Monday's "0.10". A row of 0 users drops out, leaving Tuesday at 600 s. A
        // missing count weighs 1, so Thursday is (600 + 1800) / 2 = 1200 s, "0.20". Friday and
        // Saturday tie at 600 s and Friday wins.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("busiest");
        QTest::newRow("rows weighted by their users, not added up")
            << QStringList{"Monday 3600 1", "Monday 1200 2", "Wednesday 600 1"}
            << QStringList{"0.33", "0.0", "0.10", "0.0", "0.0", "0.0", "0.0"} << "Mon";
        QTest::newRow("Sunday has its own bar and can be the busiest day")
            << QStringList{"Monday 600 1", "Sunday 7200 2", "Sunday 3600 2"}
            << QStringList{"0.10", "0.0", "0.0", "0.0", "0.0", "0.0", "1.30"} << "Sun";
        QTest::newRow("a row of no users weighs nothing")
            << QStringList{"Tuesday 600 1", "Tuesday 50000 0"}
            << QStringList{"0.0", "0.10", "0.0", "0.0", "0.0", "0.0", "0.0"} << "Tue";
        QTest::newRow("a row without a user count counts once")
            << QStringList{"Thursday 600 -", "Thursday 1800 1"}
            << QStringList{"0.0", "0.0", "0.0", "0.20", "0.0", "0.0", "0.0"} << "Thu";
        QTest::newRow("a tie goes to the earlier day")
            << QStringList{"Saturday 600 1", "Friday 600 3"}
            << QStringList{"0.0", "0.0", "0.0", "0.0", "0.10", "0.10", "0.0"} << "Fri";
        QTest::newRow("another day name adds nothing")
            << QStringList{"Funday 600 1"} << QStringList{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"}
            << "";
    }
    void weekdayFigures() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, texts);
        QFETCH(QString, busiest);
        Json json = Json::array();
        for (const QString& row : rows) {
            const QStringList parts = row.split(QLatin1Char(' '));
            const std::string day = parts[0].toStdString(), seconds = parts[1].toStdString(),
                              users = parts[2].toStdString();
            // Each row has four dimensions, the second the day name and the fourth the student id
            // "7". The seconds are the first metric, and the user count is the second metric, left
            // out for "-".
            json.push_back(users == "-" ? rowJson({"20250106", day.c_str(), "yes", "7"}, {seconds.c_str()})
                                        : rowJson({"20250106", day.c_str(), "yes", "7"},
                                                  {seconds.c_str(), users.c_str()}));
        }
        holder->setAverageSessionDurationModel(record<Model::AverageSessionDurationModel>(json));
        holder->setIndividualAverageSessionDurationModel(
            record<Model::IndividualAverageSessionDurationModel>(json));
        // The ...Time2 calls come before the texts are read, as in reportFailures, since they
        // recompute the bars that the text accessors return.
        QCOMPARE(holder->totalAverageSessionTime2(), busiest);
        QCOMPARE(holder->weekdayTexts(), texts);
        QCOMPARE(holder->totalIndividualAverageSessionTime2(), busiest);
        QCOMPARE(holder->individualWeekdayTexts(), texts);
    }

    // Recomputing notifies after the frame, and only when a figure changed, so that a screen that
    // recomputes while it builds settles.
    void weekdayFiguresNotifyOnlyOnChange() {
        // The spy is cleared after the model is set, so only the recompute's emission is counted.
        // There is none at once, one once the event loop runs, and none from a second recompute
        // with the same figures even after 20 ms.
        QSignalSpy spy(holder, &AnalyticsProvider::notified);
        holder->setAverageSessionDurationModel(record<Model::AverageSessionDurationModel>(
            Json::array({rowJson({"20250106", "Monday", "yes", "7"}, {"100", "1"})})));
        spy.clear();
        holder->totalAverageSessionTime2();
        QCOMPARE(spy.count(), 0);
        QTRY_COMPARE(spy.count(), 1);
        holder->totalAverageSessionTime2();
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
    }

    // One keyword per trimmed term, its rows' user counts (dates, search types) added up, the most
    // searched first; the group's report and a student's alike. Rows: "<term>|<users>".
    void keywordRanking_data() {
        // Worked sums: calculus's 1 + 1 + 2 = 4 ranks above biology's 3. " law " and "law" merge
        // to 1 + 2 = 3, above poetry's 2. history's 2 ties with algorithms' 1 + 1 and stays first,
        // as the report gave it. A count of 0 gives statistics 0, while economics, with no count,
        // counts 1 and comes first.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("the rows of a term are added up and ranked")
            << QStringList{"calculus|1", "biology|3", "calculus|1", "calculus|2"}
            << QStringList{"calculus", "biology"};
        QTest::newRow("merged by the trimmed term")
            << QStringList{"poetry|2", " law |1", "law|2"} << QStringList{"law", "poetry"};
        QTest::newRow("a tie keeps the report's order")
            << QStringList{"history|2", "algorithms|1", "algorithms|1"}
            << QStringList{"history", "algorithms"};
        QTest::newRow("a row without a user count counts once")
            << QStringList{"statistics|0", "economics|"} << QStringList{"economics", "statistics"};
    }
    void keywordRanking() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, terms);
        Json json = Json::array();
        int day = 1;
        for (const QString& row : rows) {
            const std::string term = row.section(QLatin1Char('|'), 0, 0).toStdString();
            const std::string users = row.section(QLatin1Char('|'), 1).toStdString();
            // Each row gets its own date, 20250111, 20250112 and so on, so rows of one term are
            // merged across dates.
            const std::string date = "202501" + QString::number(10 + day++).toStdString();
            json.push_back(users.empty() ? rowJson({date.c_str(), term.c_str(), "book"})
                                         : rowJson({date.c_str(), term.c_str(), "book"}, {users.c_str()}));
        }
        // The group's and the student's keyword models get the same rows and must rank them alike.
        holder->setTopSearchKeywordModel(Model::TopSearchKeywordModel::fromJson(Json{{"rows", json}}));
        holder->setSearchStudentModel(Model::IndividualKeywordModel::fromJson(Json{{"rows", json}}));
        QCOMPARE(holder->topKeywordTerms(), terms);
        QCOMPARE(holder->studentKeywordTerms(), terms);
    }

    void rowAccessors() {
        // Only the tdl_download rows count, so the click row is left out and the length is 2. The
        // third dimension is the author and the fourth the title.
        holder->setPopularBookServices(record<Model::PopularBookModel>(Json::array({
            rowJson({"1", "tdl_click", "Click Author", "Click Title", "7"}),
            rowJson({"2", "tdl_download", "Author One", "Title One", "7"}),
            rowJson({"3", "tdl_download", nullptr, "Title Two", "7"}),
        })));
        QCOMPARE(holder->popularBookLength(), 2);
        QCOMPARE(holder->getPopularBookName(0), QStringLiteral("Title One"));
        QCOMPARE(holder->getPopularBookAuthorName(0), QStringLiteral("Author One"));
        // The second download row has no author value, so the author placeholder is shown. Index 2
        // is past the end, and so is -1, so both give the name placeholder.
        QCOMPARE(holder->getPopularBookAuthorName(1), QStringLiteral("No Author Name"));
        QCOMPARE(holder->getPopularBookName(2), QStringLiteral("No Book Name"));
        QCOMPARE(holder->getPopularBookName(-1), QStringLiteral("No Book Name"));

        // The session list is a JSON object of id to e-mail, and with the ordered Json type the
        // keys keep their written order, so index 0 is "3". An empty e-mail stays empty, while an
        // index past the end gives "N/A".
        holder->setLoggedInUserSessionModel(
            Model::LoggedInUserSessionModel::fromJson(Json::parse(R"({"3":"c@x","1":"a@x","2":""})")));
        QCOMPARE(holder->totalLoggedInUserLength(), 3);
        QCOMPARE(holder->loggedUserId(0), QStringLiteral("3"));
        QCOMPARE(holder->loggedUserEmail(2), QString());
        QCOMPARE(holder->loggedUserEmail(5), QStringLiteral("N/A"));

        // The student id comes from the fourth dimension of the student's session rows, "12" here,
        // and is empty once the rows are gone.
        holder->setIndividualAverageSessionDurationModel(record<Model::IndividualAverageSessionDurationModel>(
            Json::array({rowJson({"20250106", "Monday", "yes", "12"}, {"100", "1"})})));
        QCOMPARE(holder->studentID(), QStringLiteral("12"));
        holder->setIndividualAverageSessionDurationModel(
            record<Model::IndividualAverageSessionDurationModel>(Json::array()));
        QCOMPARE(holder->studentID(), QString());
    }

    // The first load asks for the range of the highlighted button, whatever range was kept.
    void firstLoadCoversTheHighlightedRange() {
        // The kept range is set to Year first. overviewFirstLoad with "Day" puts the label back to
        // Day, and every report it sends starts at "yesterday".
        holder->selectDateRangeValue = QStringLiteral("Year");
        QVERIFY(awaitTask(holder->overviewFirstLoad(QStringLiteral("Day"))));
        QCOMPARE(holder->selectDateRangeValue, QStringLiteral("Day"));
        QStringList reports;
        for (const RecordedRequest& r : fixture.reports.requests()) {
            reports << AnalyticsReportDouble::reportOf(Json::parse(r.body.toStdString()));
            QCOMPARE(startDateOf(r), QStringLiteral("yesterday"));
        }
        // The three reports are listed in the order the first load sends them, and the backend's
        // sessions filter is "day".
        QCOMPARE(reports, (QStringList{"sessionsByWeekday", "topKeywords", "popularBooks"}));
        QCOMPARE(filterOf(backendRequests("filter-student-login-sessions").value(0)), QStringLiteral("day"));
        QVERIFY(!holder->filterLoader);
        // The group's users arrive alongside, with the count and the users without a session.
        QTRY_COMPARE(holder->totalUsers, qint64(fixture.backend.analytics.group.size()));
        QCOMPARE(holder->totalSiteUserLength(), int(fixture.backend.analytics.group.size()));
        QVERIFY(holder->userComparisonResult);
        QCOMPARE(holder->nonLoggedInUserLength(),
                 holder->totalSiteUserLength() - holder->totalLoggedInUserLength());
        // The books downloaded on the range's one day, one card each.
        QSet<QString> downloaded;
        // The expected cards come from the sample itself: the distinct title and author pairs of
        // tdl_download events dated the day before the sample's today, matching the "yesterday"
        // start.
        for (const AnalyticsSample::Event& event : fixture.backend.analytics.events)
            if (event.name == QLatin1String("tdl_download") &&
                event.date == fixture.backend.analytics.today.addDays(-1))
                downloaded.insert(event.title + QLatin1Char('|') + event.author);
        QVERIFY(!downloaded.isEmpty());
        QCOMPARE(holder->popularBookLength(), int(downloaded.size()));
        // The cards are compared as sets, since their order is not checked.
        QSet<QString> shown;
        for (int i = 0; i < holder->popularBookLength(); ++i)
            shown.insert(holder->getPopularBookName(i) + QLatin1Char('|') +
                         holder->getPopularBookAuthorName(i));
        QCOMPARE(shown, downloaded);
        // None of the five requests of the first load may be marked failed.
        for (Request r : {Request::AverageSession, Request::TopKeywords, Request::PopularBooks,
                          Request::LoggedInUsers, Request::GroupUsers})
            QVERIFY(!holder->failed(r));
    }

    void rangeChangeReloadsForThePeriod() {
        // Setting the range starts the reload without a task to await, so the checks wait with
        // QTRY for the three reports and the one backend request.
        holder->setSelectDateRangeValue(QStringLiteral("Mois"));
        QTRY_COMPARE(fixture.reports.requests().size(), 3);
        QTRY_COMPARE(backendRequests("filter-student-login-sessions").size(), 1);
        for (const RecordedRequest& r : fixture.reports.requests())
            QCOMPARE(startDateOf(r), QStringLiteral("30daysAgo"));
        QCOMPARE(filterOf(backendRequests("filter-student-login-sessions")[0]), QStringLiteral("month"));
        // Waits until the loader is off and all four records are set.
        QTRY_VERIFY(!holder->filterLoader && holder->topSearchKeywordModel && holder->popularBookModel &&
                    holder->averageSessionDurationModel && holder->loggedInUserSessionModel);
    }

    // A range chosen while the first load still runs is what the figures show: the first load
    // asks for nothing more of its own range once another one was chosen.
    void rangeChosenDuringTheFirstLoadWins_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("overview") << false;
        QTest::newRow("compact") << true;
    }
    void rangeChosenDuringTheFirstLoadWins() {
        QFETCH(bool, compact);
        // The first weekday-sessions answer is held back 300 ms, so the range change below lands
        // while the first load is still waiting on it.
        fixture.reports.setAnswer(QStringLiteral("sessionsByWeekday"),
                                  DoubleAnswer::json(200, "{}").after(300), 1);
        auto firstLoad = compact ? holder->compactFirstLoad(QStringLiteral("Day"))
                                 : holder->overviewFirstLoad(QStringLiteral("Day"));
        // Waiting for that request to be recorded makes sure the first load has started before the
        // range changes.
        QTRY_COMPARE(fixture.reports.requestsOf(QStringLiteral("sessionsByWeekday")).size(), 1);
        holder->setSelectDateRangeValue(QStringLiteral("Year"));
        awaitTask(std::move(firstLoad));
        const QList<RecordedRequest> requests = fixture.reports.requests();
        // Index 0 is the first load's own weekday request, sent before the change. weekUsers, the
        // seven-day report, is not held to the chosen range; every other request must start at
        // 360daysAgo.
        for (int i = 1; i < requests.size(); ++i) {
            const QString report =
                AnalyticsReportDouble::reportOf(Json::parse(requests[i].body.toStdString()));
            if (report != QLatin1String("weekUsers"))
                QCOMPARE(startDateOf(requests[i]), QStringLiteral("360daysAgo"));
        }
        // Every report of the chosen range has come, the year of sessions in its pages too.
        QTRY_VERIFY(holder->topSearchKeywordModel && holder->popularBookModel &&
                    holder->averageSessionDurationModel);
        QCOMPARE(holder->selectDateRangeValue, QStringLiteral("Year"));
    }

    // Without the stored user id the group's requests are not made, and the debug log says why.
    void missingUserIdIsLogged() {
        CustomSharedPreference preference;
        awaitTask(preference.removeKey(CustomSharedPreference::userIdKey));
        // Restores the id "7" when the test ends, also when a check fails early, so later tests
        // find a stored id.
        const auto restore = qScopeGuard([&preference] {
            awaitTask(preference.setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("7")));
        });
        // Captures debug output from here on, so only the two calls below are seen.
        LogCapture log;
        awaitTask(holder->fetchLoggedInUserSessions(QStringLiteral("day")));
        awaitTask(holder->groupUserEmailData());
        QVERIFY(backendRequests("filter-student-login-sessions").isEmpty());
        QVERIFY(log.contains(QStringLiteral("LoggedInUserSessionServices exception: ")));
        QVERIFY(log.contains(QStringLiteral("GroupUsersEmailServices exception: ")));
    }

    // A failed logged-in list leaves no one counted as signed in or not: an error, not "everyone".
    void failedSessionsListIsAnErrorNotEveryone() {
        // A first successful round sets the comparison, so that its clearing by the failure below
        // can be seen.
        awaitTask(holder->fetchLoggedInUserSessions(QStringLiteral("day")));
        awaitTask(holder->groupUserEmailData());
        QVERIFY(holder->userComparisonResult);
        // With a 500 answer, the logged-in model and the comparison are both cleared and no one
        // counts as not signed in. Clearing the override lets the next fetch succeed and drops the
        // failed mark.
        fixture.backend.setOverride(QStringLiteral("filter-student-login-sessions"),
                                    DoubleAnswer::json(500, "{}"));
        awaitTask(holder->fetchLoggedInUserSessions(QStringLiteral("week")));
        QVERIFY(holder->failed(Request::LoggedInUsers));
        QVERIFY(!holder->loggedInUserSessionModel);
        QVERIFY(!holder->userComparisonResult);
        QCOMPARE(holder->nonLoggedInUserLength(), 0);
        fixture.backend.clearOverrides();
        awaitTask(holder->fetchLoggedInUserSessions(QStringLiteral("week")));
        QVERIFY(!holder->failed(Request::LoggedInUsers));
    }

    // A report answered with an error status holds no rows: the record of the range or student
    // before goes, and nothing is marked. One that gets no answer it can read keeps that record,
    // marked as failed.
    void reportFailures_data() {
        // 500 and 403 are answers with an error status, so the rows are gone and nothing is marked
        // failed. A 200 with "[]" does not read as a report, so the earlier record stays and the
        // request is marked.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("an error status") << 500 << QByteArray(R"({"error":{"code":500}})") << false;
        QTest::newRow("refused, 403") << 403 << QByteArray("{}") << false;
        QTest::newRow("an answer that does not read") << 200 << QByteArray("[]") << true;
    }
    void reportFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        // A year's keywords and student 12's sessions are loaded first, so there is a record to
        // lose or keep.
        awaitTask(holder->getTopSearchKeyword(QStringLiteral("360daysAgo")));
        awaitTask(holder->getIndividualAverageSession(QStringLiteral("360daysAgo"), QStringLiteral("12")));
        QVERIFY(holder->topSearchKeywordModel && !holder->topSearchKeywordModel->rows->empty());
        QVERIFY(!holder->totalIndividualHomeAverageSessionTime().isEmpty());
        fixture.reports.setAnswer(QStringLiteral("topKeywords"), DoubleAnswer::json(status, body));
        fixture.reports.setAnswer(QStringLiteral("studentSessions"), DoubleAnswer::json(status, body));
        awaitTask(holder->getTopSearchKeyword(QStringLiteral("7daysAgo")));
        awaitTask(holder->getIndividualAverageSession(QStringLiteral("7daysAgo"), QStringLiteral("13")));
        QCOMPARE(holder->failed(Request::TopKeywords), failed);
        QCOMPARE(holder->failed(Request::StudentSessions), failed);
        QVERIFY(holder->topSearchKeywordModel);
        // The terms and the student's home text are empty exactly when the request was not marked
        // failed.
        QCOMPARE(holder->topKeywordTerms().isEmpty(), !failed);
        QCOMPARE(holder->totalIndividualHomeAverageSessionTime().isEmpty(), !failed);
        holder->totalIndividualAverageSessionTime2();
        // With the student's record gone, all seven bars read "0.0"; with it kept, they are not
        // all zero.
        QCOMPARE(holder->individualWeekdayTexts() == QStringList(7, QStringLiteral("0.0")), !failed);
        QVERIFY(!holder->filterLoader && !holder->individualFilterLoader);
    }

    // The busiest day is worked out afresh from each new answer: a day of an earlier answer is
    // neither kept as the busiest against a smaller one nor left standing when the new answer has
    // no sessions; the group's and a student's alike.
    void busiestDayFollowsEachNewAnswer_data() {
        QTest::addColumn<bool>("student");
        QTest::newRow("group") << false;
        QTest::newRow("student") << true;
    }
    void busiestDayFollowsEachNewAnswer() {
        QFETCH(bool, student);
        // Sets the record and returns the busiest day recomputed from it.
        const auto answer = [this, student](Json rows) {
            if (student) {
                holder->setIndividualAverageSessionDurationModel(
                    record<Model::IndividualAverageSessionDurationModel>(rows));
                return holder->totalIndividualAverageSessionTime2();
            }
            holder->setAverageSessionDurationModel(record<Model::AverageSessionDurationModel>(rows));
            return holder->totalAverageSessionTime2();
        };
        const auto day = [](const char* name, const char* seconds) {
            return rowJson({"20250106", name, "yes", "12"}, {seconds, "1"});
        };
        // Monday's 7200 s beats Friday's 600 s, and Thursday alone then wins with only 300 s. No
        // rows and a day of 0 s both give no busiest day. Saturday's 60 s loses to Wednesday's 120
        // s, and the field read at the end holds that last result.
        QCOMPARE(answer(Json::array({day("Monday", "7200"), day("Friday", "600")})), QStringLiteral("Mon"));
        QCOMPARE(answer(Json::array({day("Thursday", "300")})), QStringLiteral("Thu"));
        QCOMPARE(answer(Json::array()), QString());
        QCOMPARE(answer(Json::array({day("Tuesday", "0")})), QString());
        QCOMPARE(answer(Json::array({day("Saturday", "60"), day("Wednesday", "120")})),
                 QStringLiteral("Wed"));
        QCOMPARE(student ? holder->individualMostActiveDay : holder->mostActiveDay, QStringLiteral("Wed"));
    }

    void unauthorisedReportEndsTheSession_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("popular books") << "popularBooks";
        QTest::newRow("keywords") << "topKeywords";
        QTest::newRow("student's sessions") << "studentSessions";
    }
    void unauthorisedReportEndsTheSession() {
        QFETCH(QString, report);
        // Only the report named in the row answers 401, so exactly one of the three calls sees it
        // and the session ends once.
        QSignalSpy expired(holder, &AnalyticsProvider::sessionExpired);
        fixture.reports.setAnswer(report, DoubleAnswer::json(401, R"({"error":{"code":401}})"));
        awaitTask(holder->getPopularBook(QStringLiteral("yesterday")));
        awaitTask(holder->getTopSearchKeyword(QStringLiteral("yesterday")));
        awaitTask(holder->getIndividualAverageSession(QStringLiteral("yesterday"), QStringLiteral("12")));
        QCOMPARE(expired.count(), 1);
        // The backend's own requests carry no token: their refusals do not end the session.
        fixture.backend.setOverride(QStringLiteral("groups-user-count/"), DoubleAnswer::json(401, "{}"));
        awaitTask(holder->groupUserEmailData());
        QCOMPARE(expired.count(), 1);
    }

    // An answer of an earlier range that arrives last is dropped.
    void olderRangeAnswerIsDropped() {
        // The older range's answer is held back 300 ms and its request is not awaited, so the
        // newer request is answered first. After 500 ms the older answer has arrived and been
        // dropped, and the loader is still off.
        fixture.reports.setAnswer(QStringLiteral("topKeywords"), keywordAnswer("older").after(300), 1);
        holder->getTopSearchKeyword(QStringLiteral("yesterday"));
        fixture.reports.setAnswer(QStringLiteral("topKeywords"), keywordAnswer("newer"), 1);
        awaitTask(holder->getTopSearchKeyword(QStringLiteral("7daysAgo")));
        QCOMPARE(*holder->topSearchKeywordModel->rows->at(0).dimension(1), std::string("newer"));
        QTest::qWait(500);
        QCOMPARE(*holder->topSearchKeywordModel->rows->at(0).dimension(1), std::string("newer"));
        QVERIFY(!holder->filterLoader);
    }

    // A report read in pages reads no further once a newer request of its family has started.
    void staleReportReadsNoFurtherPages() {
        // One row without metrics. The first answer claims a rowCount of 100000, which would call
        // for further pages, but it arrives after the 7daysAgo request has started. Two requests
        // in all show that no further page was asked for.
        const QByteArray oneRow = R"({"rows":[{"dimensionValues":[{"value":"20261201"},{"value":"law"}]}])";
        fixture.reports.setAnswer(QStringLiteral("topKeywords"),
                                  DoubleAnswer::json(200, oneRow + R"(,"rowCount":100000})").after(300), 1);
        fixture.reports.setAnswer(QStringLiteral("topKeywords"), DoubleAnswer::json(200, oneRow + "}"));
        holder->getTopSearchKeyword(QStringLiteral("360daysAgo"));
        awaitTask(holder->getTopSearchKeyword(QStringLiteral("7daysAgo")));
        QTest::qWait(600);
        QCOMPARE(fixture.reports.requestsOf(QStringLiteral("topKeywords")).size(), 2);
        QCOMPARE(holder->topKeywordTerms(), QStringList{QStringLiteral("law")});
    }

    void olderStudentAnswersAreDropped() {
        // Student 12's activity answer is held back, so student 13's, from the double's own data,
        // comes first; the late answer for 12 leaves the address unchanged. The same is checked
        // for insights, whose late answer carries the login stamp "older".
        fixture.backend.setOverride(
            QStringLiteral("student-activity"),
            DoubleAnswer::json(200, R"({"data":{"user_email":"older@x","login_stamp":"2025-01-01"}})")
                .after(300),
            1);
        holder->fetchLastLogin(QStringLiteral("12"));
        awaitTask(holder->fetchLastLogin(QStringLiteral("13")));
        const QString email = fixture.backend.analytics.member(QStringLiteral("13"))->email;
        QCOMPARE(holder->selectedEmailId, email);
        auto* sessions = providers->get<SessionDurationProvider>();
        fixture.backend.setOverride(
            QStringLiteral("student-insight-by-id"),
            DoubleAnswer::json(200, R"({"data":[{"login_stamp":"older"}]})").after(300), 1);
        sessions->fetchStudentInsights(QStringLiteral("year"), QStringLiteral("12"));
        awaitTask(sessions->fetchStudentInsights(QStringLiteral("year"), QStringLiteral("13")));
        QTest::qWait(500);
        QCOMPARE(holder->selectedEmailId, email);
        QVERIFY(!sessions->insights.empty());
        for (const Model::SessionModel& s : sessions->insights)
            QVERIFY(s.loginStamp != std::optional<std::string>("older"));
        QVERIFY(!sessions->isLoadingInsights);
    }

    void studentSearch() {
        // Set directly rather than through a setter, so searchStudent is what starts the loading.
        // Its result is not awaited, so the checks wait with QTRY. Every report must start at
        // 360daysAgo, and the insights filter must be "year".
        holder->individualDateRangeValue = QStringLiteral("Year");
        auto* sessions = providers->get<SessionDurationProvider>();
        holder->searchStudent(QStringLiteral("12"));
        QTRY_VERIFY(!holder->individualFilterLoader && !sessions->isLoadingInsights &&
                    holder->searchStudentModel && holder->individualPopularBookModel &&
                    holder->individualAverageSessionDurationModel);
        QCOMPARE(holder->selectedUserId, QStringLiteral("12"));
        QCOMPARE(holder->selectedEmailId, fixture.backend.analytics.member(QStringLiteral("12"))->email);
        QVERIFY(holder->lastLoginModel && holder->lastLoginModel->loginStamp);
        QVERIFY(!sessions->insights.empty());
        QCOMPARE(filterOf(backendRequests("student-insight-by-id").value(0)), QStringLiteral("year"));
        for (const RecordedRequest& r : fixture.reports.requests())
            QCOMPARE(startDateOf(r), QStringLiteral("360daysAgo"));
        QCOMPARE(holder->studentID(), QStringLiteral("12"));
        QVERIFY(!holder->totalIndividualHomeAverageSessionTime().isEmpty());
    }

    void lastLoginFailureAndMissingEmail() {
        LogCapture log;
        // A 500 answer logs the error, leaves the address "N/A", sets no model and marks LastLogin
        // failed. A later answer with a login stamp but no user_email sets the model while the
        // address stays "N/A".
        fixture.backend.setOverride(QStringLiteral("student-activity"), DoubleAnswer::json(500, "{}"), 1);
        awaitTask(holder->fetchLastLogin(QStringLiteral("12")));
        QVERIFY(
            log.contains(QStringLiteral("Error fetching last login: Failed to fetch last login details")));
        QCOMPARE(holder->selectedEmailId, QStringLiteral("N/A"));
        QVERIFY(!holder->lastLoginModel);
        QVERIFY(holder->failed(Request::LastLogin));
        fixture.backend.setOverride(QStringLiteral("student-activity"),
                                    DoubleAnswer::json(200, R"({"data":{"login_stamp":"2025-01-01"}})"), 1);
        awaitTask(holder->fetchLastLogin(QStringLiteral("12")));
        QVERIFY(holder->lastLoginModel);
        QCOMPARE(holder->selectedEmailId, QStringLiteral("N/A"));
        QVERIFY(!holder->individualFilterLoader);
    }

    // The compact first load asks for the seven-day user reports, and for the logged-in users of
    // the first range, which it compares with the group's users.
    void compactFirstLoadAsksForTheLoggedInUsers() {
        // "Jour" maps to the "day" filter, and weekUsers is asked for twice.
        QVERIFY(awaitTask(holder->compactFirstLoad(QStringLiteral("Jour"))));
        QCOMPARE(fixture.reports.requestsOf(QStringLiteral("weekUsers")).size(), 2);
        QCOMPARE(backendRequests("filter-student-login-sessions").size(), 1);
        QCOMPARE(filterOf(backendRequests("filter-student-login-sessions")[0]), QStringLiteral("day"));
        // The expected count comes from the sample: each member with at least one session dated
        // the sample's today counts once.
        int signedInToday = 0;
        for (const AnalyticsSample::Member& member : fixture.backend.analytics.group) {
            bool signedIn = false;
            for (const AnalyticsSample::Session& session : fixture.backend.analytics.sessions)
                signedIn = signedIn ||
                           (session.userId == member.id && session.date == fixture.backend.analytics.today);
            signedInToday += signedIn ? 1 : 0;
        }
        QVERIFY(signedInToday > 0);
        QCOMPARE(holder->totalLoggedInUserLength(), signedInToday);
        // The comparison arrives after the first load returns, so this waits for it.
        QTRY_VERIFY(holder->userComparisonResult.has_value());
        QCOMPARE(holder->nonLoggedInUserLength(),
                 int(fixture.backend.analytics.group.size()) - signedInToday);
    }

    void insightsLoadFailureKeepsTheList() {
        auto* sessions = providers->get<SessionDurationProvider>();
        awaitTask(sessions->fetchStudentInsights(QStringLiteral("year"), QStringLiteral("12")));
        const std::size_t count = sessions->insights.size();
        QVERIFY(count > 0 && !sessions->insightsFailed);
        // A 200 answer whose data rows hold only an id does not read as insights. The list keeps
        // its earlier entries and is marked failed.
        fixture.backend.setOverride(QStringLiteral("student-insight-by-id"),
                                    DoubleAnswer::json(200, R"({"data":[{"id":1}]})"), 1);
        awaitTask(sessions->fetchStudentInsights(QStringLiteral("year"), QStringLiteral("12")));
        QVERIFY(sessions->insightsFailed);
        QCOMPARE(sessions->insights.size(), count);
        QVERIFY(!sessions->isLoadingInsights);
        // A refusal is named in the debug line.
        LogCapture log;
        fixture.backend.setOverride(QStringLiteral("student-insight-by-id"), DoubleAnswer::json(500, "{}"),
                                    1);
        awaitTask(sessions->fetchStudentInsights(QStringLiteral("year"), QStringLiteral("12")));
        QVERIFY(sessions->insightsFailed);
        QCOMPARE(sessions->insights.size(), count);
        QVERIFY(log.contains(QStringLiteral("Error fetching insights: Failed to fetch student insights")));
    }
};

TDL_TEST_MAIN(AnalyticsProviderTest)
#include "tst_AnalyticsProvider.moc"
