// The records of the statistics view: report rows and the backend's insight answers, and what the
// statistics keep of them.
#include "Model/Analytics/EmailListModel.h"
#include "Model/Analytics/LastLoginModel.h"
#include "Model/Analytics/LoggedInUserSessionModel.h"
#include "Model/Analytics/PopularBookModel.h"
#include "Model/Analytics/ReportFilters.h"
#include "Model/Analytics/SessionModel.h"
#include "Model/Analytics/TopSearchKeywordModel.h"
#include "Model/Analytics/UserComparisonResult.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include <QtTest>

using namespace ModelTestSupport;
using Model::Json;

namespace {
// A row from its dimension values ("-" for a null value).
Json row(std::initializer_list<const char*> dimensions) {
    // Each dimension becomes an object with a "value" key, and "-" puts an explicit null there
    // rather than leaving the key out, so tests can tell a null value from a missing one. Every
    // row carries the single metric "1". A row given fewer dimensions than a caller reads simply
    // lacks the later ones.
    Json values = Json::array();
    for (const char* d : dimensions)
        values.push_back(std::string(d) == "-" ? Json{{"value", nullptr}} : Json{{"value", d}});
    return Json{{"dimensionValues", values}, {"metricValues", Json::array({Json{{"value", "1"}}})}};
}

QStringList dimensionTexts(const std::optional<std::vector<Model::Rows>>& rows, std::size_t index) {
    QStringList texts;
    for (const Model::Rows& r : rows.value_or(std::vector<Model::Rows>{}))
        texts << QString::fromStdString(r.dimension(index).value_or("<none>"));
    return texts;
}
} // namespace

// Each private slot is one test. A slot with a _data twin runs once per row the twin adds, and
// fetches that row's columns by name.
class AnalyticsRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows for PopularBookModel: absent or null rows are left out when written, and an empty list
    // stays. Keys the record does not hold, here "kind", are dropped. A value that is not text, or
    // an element or list of the wrong kind, fails the whole read.
    void reportReading_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no rows, no totals") << QByteArray(R"({"kind":"x"})") << QByteArray(R"({})");
        QTest::newRow("null rows stay absent") << QByteArray(R"({"rows":null})") << QByteArray(R"({})");
        QTest::newRow("empty rows stay empty")
            << QByteArray(R"({"rows":[]})") << QByteArray(R"({"rows":[]})");
        // The second dimension's null value and the third's missing value both write back as an
        // empty object. The order of the values and the totals are kept.
        QTest::newRow("values in order, null value left out")
            << QByteArray(
                   R"({"rows":[{"dimensionValues":[{"value":"a"},{"value":null},{}],"metricValues":[{"value":"2.5"}]}],"totals":[{"metricValues":[{"value":"9"}]}]})")
            << QByteArray(
                   R"({"rows":[{"dimensionValues":[{"value":"a"},{},{}],"metricValues":[{"value":"2.5"}]}],"totals":[{"metricValues":[{"value":"9"}]}]})");
        QTest::newRow("number as value fails")
            << QByteArray(R"({"rows":[{"metricValues":[{"value":3}]}]})") << QByteArray("error");
        QTest::newRow("element not an object fails")
            << QByteArray(R"({"rows":["a"]})") << QByteArray("error");
        QTest::newRow("rows not a list fails") << QByteArray(R"({"rows":{}})") << QByteArray("error");
    }
    void reportReading() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, written);
        // readAndWrite parses the text, reads the record and writes it back as compact JSON, or
        // gives "error" when the model's error is thrown.
        QCOMPARE(readAndWrite(input, [](const Json& j) { return Model::PopularBookModel::fromJson(j); }),
                 written);
    }

    // Unlike PopularBookModel, which drops "kind" (first row of the reading table), this record
    // writes it back after the rows.
    void keywordRecordKeepsKind() {
        const auto record =
            Model::TopSearchKeywordModel::fromJson(json(R"({"rows":[],"kind":"analyticsData:runReport"})"));
        QCOMPARE(text(record.toJson()), QByteArray(R"({"rows":[],"kind":"analyticsData:runReport"})"));
    }

    // Dimensions are date, event name, author, title and user id. Only tdl_download rows count,
    // and a book is keyed by title, a bar and author. So title "A" by "B|C" and title "A|B" by "C"
    // both give "A|B|C", and null or missing author and title both give "|". Kept are the download
    // of 20250102 for Title A (20250103 is the same book), then 20250104 and 20250106. The click
    // and the row with no event name drop out.
    void popularBooksKeepFirstDownloadPerBook() {
        const Json rows = Json::array({
            row({"20250101", "tdl_click", "Author A", "Title A", "7"}),
            row({"20250102", "tdl_download", "Author A", "Title A", "7"}),
            row({"20250103", "tdl_download", "Author A", "Title A", "8"}), // same book, other user
            row({"20250104", "tdl_download", "B|C", "A", "7"}),            // "A|B|C"
            row({"20250105", "tdl_download", "C", "A|B", "7"}),            // "A|B|C" again: same key
            row({"20250106", "tdl_download", "-", "-", "7"}),              // "|"
            row({"20250107", "tdl_download"}),                             // "|" again
            row({"20250108"}),                                             // no event name
        });
        const auto model = Model::PopularBookModel::fromJson(Json{{"rows", rows}});
        const auto kept = Model::ReportFilters::downloadsPerBook(model.rows);
        // The first row of each book stands for it, whatever the book's rank.
        QStringList dates;
        for (const Model::Rows& r : kept)
            dates << QString::fromStdString(*r.dimension(0));
        // The kept rows come in ranked order, which the next test covers, so the dates are sorted
        // before comparing.
        dates.sort();
        QCOMPARE(dates, (QStringList{"20250102", "20250104", "20250106"}));
        // Absent rows give an empty list, not an absent one.
        QVERIFY(Model::ReportFilters::downloadsPerBook(std::nullopt).empty());
    }

    // A row is one reader on one date: the books stand by their readers (distinct user ids, and
    // the users of each row without a usable id), then by their downloads (the users of all their
    // rows), then in the answer's order; each book's row carries its readers. Rows:
    // "<title>:<user id>:<users>" ("-": no value), newest first.
    void popularBooksRankedByTheirReaders_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("ranked"); // "<title>:<readers>"
        // Days has five rows but one user id, so it has one reader. Four has four distinct ids, so
        // four readers, and it stands first despite fewer downloads.
        QTest::newRow("four readers stand before one reader on five days")
            << QStringList{"Days:7:1", "Four:1:1", "Days:7:1", "Four:2:1", "Days:7:1",
                           "Four:3:1", "Days:7:1", "Four:4:1", "Days:7:1"}
            << QStringList{"Four:4", "Days:1"};
        // All four books have two distinct ids. B has three rows against two for each of the
        // others, so it leads, and A, C and D follow in the order they first appear.
        QTest::newRow("as many readers: more downloads first, then the answer's order")
            << QStringList{"A:1:1", "B:1:1", "C:1:1", "D:1:1", "B:1:1", "C:2:1", "D:2:1", "B:2:1", "A:2:1"}
            << QStringList{"B:2", "A:2", "C:2", "D:2"};
        // Named's ids 5 to 8 give four readers, and " 8 " counts as the same reader as 8, so ids
        // are compared without surrounding spaces. Unnamed's rows have no id, "(not set)" or a
        // blank id, so their users add up: 2 + 1 + 1 = 4.
        QTest::newRow("a row without a usable id adds its users")
            << QStringList{"Named:5:1", "Unnamed:-:2", "Named:6:1", "Unnamed:(not set):1",
                           "Named:7:1", "Unnamed: :1", "Named:8:1", "Named: 8 :1"}
            << QStringList{"Named:4", "Unnamed:4"};
        // A's two rows share id 1, so A has one reader although neither row's count reads. The
        // readers shown are the kept row's first metric, which is how C shows 1.5.
        QTest::newRow("a count that does not read counts once, a row of no users adds no reader")
            << QStringList{"A:1:x", "B:2:0", "A:1:-", "B:3:-1", "C:-:1.5", "B:-:-"}
            << QStringList{"C:1.5", "A:1", "B:1"};
    }
    void popularBooksRankedByTheirReaders() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, ranked);
        Json list = Json::array();
        // Dates count down from day 10, so the rows are newest first, as the table's rows are
        // written.
        int day = 10;
        for (const QString& r : rows) {
            // The id is everything between the first and the last colon, spaces included, so ids
            // like " 8 " or "(not set)" reach the row unchanged.
            const std::string title = r.section(QLatin1Char(':'), 0, 0).toStdString();
            const std::string id = r.section(QLatin1Char(':'), 1, -2).toStdString();
            const std::string users = r.section(QLatin1Char(':'), -1).toStdString();
            // Date, title and id start null and are filled in below. The author is the same for
            // every row, so books differ by title alone.
            Json line = row({"-", "tdl_download", "Author", "-", "-"});
            line["dimensionValues"][0]["value"] = "202501" + std::to_string(day--);
            line["dimensionValues"][3]["value"] = title;
            // A "-" id leaves the user id dimension null.
            if (id != "-")
                line["dimensionValues"][4]["value"] = id;
            // A "-" user count gives an empty metric list, so that row has no metric to read at
            // all.
            line["metricValues"] = users == "-" ? Json::array() : Json::array({Json{{"value", users}}});
            list.push_back(line);
        }
        // A click row with a title of its own comes last. No expected ranking lists it, so only
        // downloads may be ranked.
        list.push_back(row({"20250101", "tdl_click", "Author", "Clicked", "9"}));
        const auto model = Model::PopularBookModel::fromJson(Json{{"rows", list}});
        QStringList shown;
        for (const Model::Rows& r : Model::ReportFilters::downloadsPerBook(model.rows))
            shown << QString::fromStdString(*r.dimension(3) + ":" + r.metric(0).value_or("<none>"));
        QCOMPARE(shown, ranked);
    }

    // Dimension 1 is the search term. A row is kept only when its term holds something besides
    // white space, and the kept term is not trimmed. A null value ("-") or a missing second
    // dimension drops the row, while extra dimensions do no harm.
    void keywordRowsNeedATerm() {
        const Json rows = Json::array({row({"d", "  biology "}), row({"d", "   "}), row({"d", ""}),
                                       row({"d", "-"}), row({"d"}), row({"d", "\tlaw", "book"})});
        const auto model = Model::TopSearchKeywordModel::fromJson(Json{{"rows", rows}});
        const auto kept = Model::ReportFilters::withSearchTerm(model.rows);
        QCOMPARE(dimensionTexts(kept, 1), (QStringList{"  biology ", "\tlaw"}));
        // With no rows at all, the result itself tests false, unlike downloadsPerBook, which gives
        // an empty list.
        QVERIFY(!Model::ReportFilters::withSearchTerm(std::nullopt));
    }

    // Entries keep the object's own key order, so "3" comes first rather than "1", and an empty
    // address is kept as an entry. A value that is not text, or an answer that is not an object,
    // fails with the model's error. EmailEntry reads its address from a one-key object.
    void emailListKeepsOrderAndIndexesLastDuplicate() {
        const auto list = Model::EmailListModel::fromJson(json(R"({"3":"c@x","1":"a@x","2":"","1":"a2@x"})"));
        QStringList ids;
        for (const auto& entry : list.entries)
            ids << QString::fromStdString(entry.id);
        QCOMPARE(ids.first(), QStringLiteral("3"));
        QVERIFY(list.byId("2") && list.byId("2")->email.empty());
        QVERIFY(!list.byId("9"));
        QVERIFY_THROWS_EXCEPTION(Model::ModelError, Model::EmailListModel::fromJson(json(R"({"1":5})")));
        QVERIFY_THROWS_EXCEPTION(Model::ModelError, Model::EmailListModel::fromJson(json(R"(["a"])")));
        QCOMPARE(Model::EmailEntry::fromJson(json(R"({"4":"d@x"})")).email, std::string("d@x"));
    }

    // Every value is written back as text: the number 5 as "5" and null as "null", while the empty
    // text stays empty.
    void sessionsMapKeepsTextForms() {
        const auto model =
            Model::LoggedInUserSessionModel::fromJson(json(R"({"2":"b@x","5":5,"6":null,"7":""})"));
        QCOMPARE(text(model.toJson()), QByteArray(R"({"2":"b@x","5":"5","6":"null","7":""})"));
    }

    // The expected ids are the group's ids that have no key in the session map, in the group's
    // order. Ids found only in the map, like "9", are ignored.
    void comparisonFindsGroupUsersWithoutSession_data() {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QByteArray>("sessions"); // "absent" for no map
        QTest::addColumn<QStringList>("nonLogged");
        QTest::newRow("some signed in") << QByteArray(R"({"1":"a","2":"b","3":"c"})")
                                        << QByteArray(R"({"2":"b","9":"z"})") << QStringList{"1", "3"};
        QTest::newRow("no map: everyone")
            << QByteArray(R"({"1":"a","2":"b"})") << QByteArray("absent") << QStringList{"1", "2"};
        QTest::newRow("all signed in")
            << QByteArray(R"({"1":"a"})") << QByteArray(R"({"1":"a"})") << QStringList{};
        QTest::newRow("empty group") << QByteArray(R"({})") << QByteArray(R"({"1":"a"})") << QStringList{};
    }
    void comparisonFindsGroupUsersWithoutSession() {
        QFETCH(QByteArray, group);
        QFETCH(QByteArray, sessions);
        QFETCH(QStringList, nonLogged);
        const auto list = Model::EmailListModel::fromJson(json(group));
        std::optional<Model::LoggedInUserSessionModel> map;
        if (sessions != "absent")
            map = Model::LoggedInUserSessionModel::fromJson(json(sessions));
        // An absent map is passed as a null pointer, which counts every group member as not signed
        // in.
        const auto result = Model::UserComparisonResult::compareUsers(list, map ? &*map : nullptr);
        QStringList ids;
        for (const auto& entry : result.nonLoggedInUsers)
            ids << QString::fromStdString(entry.id);
        QCOMPARE(ids, nonLogged);
    }

    // Sessions come from the answer's data list, in order. Each written session has time_in,
    // time_out, duration and login_stamp, null where the answer lacks them, while id, user_id and
    // logout_stamp are not written back. One numeric id fails the whole list, as do a missing data
    // key and a data value that is not a list.
    void sessionAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("sessions in order")
            << QByteArray(
                   R"({"data":[{"id":"1","user_id":"4","time_in":"09:00:00","time_out":null,"duration":"00:10:00","login_stamp":"2025-01-02","logout_stamp":null},{"login_stamp":"2025-01-01"}]})")
            << QByteArray(
                   R"([{"time_in":"09:00:00","time_out":null,"duration":"00:10:00","login_stamp":"2025-01-02"},{"time_in":null,"time_out":null,"duration":null,"login_stamp":"2025-01-01"}])");
        QTest::newRow("numeric id fails the list")
            << QByteArray(R"({"data":[{"id":1}]})") << QByteArray("error");
        QTest::newRow("no data list") << QByteArray(R"({"status":"success"})") << QByteArray("error");
        QTest::newRow("data not a list") << QByteArray(R"({"data":{}})") << QByteArray("error");
    }
    void sessionAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, written);
        // The parse step hands the whole parsed answer to listFromAnswer, which finds the data
        // list itself.
        QCOMPARE(parseAndWrite(answer,
                               [](const std::string& t) {
                                   return Model::SessionModel::listFromAnswer(Json::parse(t));
                               }),
                 written);
    }

    // A found record keeps user_email, time_in and login_stamp and drops user_name. A null data
    // gives the three keys as null rather than an error. A user_id that is a number fails the
    // read, although user_id is never written.
    void lastLoginAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("found")
            << QByteArray(
                   R"({"data":{"user_email":"s@x","time_in":"08:00:00","login_stamp":"2025-02-01","user_name":"s"}})")
            << QByteArray(R"({"user_email":"s@x","time_in":"08:00:00","login_stamp":"2025-02-01"})");
        QTest::newRow("no data") << QByteArray(R"({"status":"error","data":null})")
                                 << QByteArray(R"({"user_email":null,"time_in":null,"login_stamp":null})");
        QTest::newRow("numeric user id fails")
            << QByteArray(R"({"data":{"user_id":4}})") << QByteArray("error");
    }
    void lastLoginAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, written);
        QCOMPARE(readAndWrite(answer, [](const Json& j) { return Model::LastLoginModel::fromAnswer(j); }),
                 written);
    }
};

TDL_TEST_GUILESS_MAIN(AnalyticsRecordsTest)
#include "tst_AnalyticsRecords.moc"
