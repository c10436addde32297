// The download record with its full resource, and the reading-list names of the account record.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/DownloadDataModel.h"
#include "Model/GeUserReadingListModel.h"

#include <QtTest>

using namespace Model;
using namespace ModelTestSupport;

// Each data slot fills QTest rows from a JSON table through the table, rowName and column helpers,
// and the slot of the same base name runs once per row, fetching the columns by name.
class DownloadAndReadingListsTest : public QObject {
    Q_OBJECT

private slots:
    void downloads_data();
    void downloads();
    void roundTripOfRealisticDownload();
    void readingListNames_data();
    void readingListNames();
    void nameThatIsNotTextFailsWhereItIsTaken();
    void settingBuiltWithoutNames();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// Each row pairs a whole answer text with the text expected after reading it as a list of download
// records and writing it back.
void DownloadAndReadingListsTest::downloads_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");
    for (const Json& row : table("DownloadAndReadingLists/downloads.json")) {
        QTest::newRow(rowName(row).c_str()) << column(row, "answer") << column(row, "written");
    }
}

// parseAndWrite goes from raw answer text to written text in one step, so each row checks the
// reader and the written key order together.
void DownloadAndReadingListsTest::downloads() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return downloadDataModelFromJson(t); }),
             written);
}

// The expected side is the fixture passed through the same json and text helpers, so both sides
// are compared in one written form and not in the fixture's own spacing.
void DownloadAndReadingListsTest::roundTripOfRealisticDownload() {
    const QByteArray answer = ModelFixtures::answer({"download"});
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return downloadDataModelFromJson(t); }),
             text(json(answer)));
    // Beyond the text, the single record's id and the values derived from its nested resource must
    // survive the read.
    const auto downloads = downloadDataModelFromJson(answer.toStdString());
    QCOMPARE(downloads.size(), std::size_t(1));
    QCOMPARE(downloads[0].oId.value(), std::int64_t(61));
    QCOMPARE(downloads[0].oResource->publicationType().value(), std::string("book"));
    QCOMPARE(downloads[0].oResource->sizeInMegabytes(), std::string("7.0"));
}

void DownloadAndReadingListsTest::readingListNames_data() {
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("names");
    for (const Json& row : table("DownloadAndReadingLists/readingListNames.json")) {
        QStringList names;
        // Every element of the row's "names" array is taken as text.
        for (const Json& name : row.at("names")) {
            names << QString::fromStdString(name.get<std::string>());
        }
        QTest::newRow(rowName(row).c_str()) << column(row, "account") << column(row, "written") << names;
    }
}

// The written form is checked first; only when the read succeeds are the names read again through
// categoryCount and categoryName and compared in order.
void DownloadAndReadingListsTest::readingListNames() {
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, names);
    QCOMPARE(readAndWrite(account, [](const Json& j) { return GeUserReadingListModel::fromJson(j); }),
             written);
    // An expected "error" means the account fails to read, so there is no record whose names could
    // be listed.
    if (written == "error") {
        return;
    }
    const auto record = GeUserReadingListModel::fromJson(json(account));
    QStringList read;
    // A record with no setting yields an empty list, the same as a setting that holds no names.
    if (record.oSetting) {
        for (std::size_t i = 0; i < record.oSetting->categoryCount(); ++i) {
            read << QString::fromStdString(record.oSetting->categoryName(i));
        }
    }
    QCOMPARE(read, names);
}

void DownloadAndReadingListsTest::nameThatIsNotTextFailsWhereItIsTaken() {
    const auto record = GeUserReadingListModel::fromJson(
        json(R"({"o:setting":{"userprofile_categories":["Thesis",7,null]}})"));
    // The read keeps all three elements whether or not they are text, so the count is 3; failure
    // comes only when a name is asked for: a number, a null, or an index past the end such as 3
    // each throw ModelError.
    QCOMPARE(record.oSetting->categoryCount(), std::size_t(3));
    QCOMPARE(record.oSetting->categoryName(0), std::string("Thesis"));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(1));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(2));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(3));
    // Written back as held.
    QCOMPARE(text(record.toJson()),
             QByteArray(R"({"o:setting":{"userprofile_categories":["Thesis",7,null]}})"));
}

// A default OSetting writes its names key as null and reports zero names.
void DownloadAndReadingListsTest::settingBuiltWithoutNames() {
    const GeUserReadingListModel record{.oSetting = OSetting{}};
    QCOMPARE(text(record.toJson()), QByteArray(R"({"o:setting":{"userprofile_categories":null}})"));
    QCOMPARE(record.oSetting->categoryCount(), std::size_t(0));
}

#endif

TDL_TEST_GUILESS_MAIN(DownloadAndReadingListsTest)
#include "tst_DownloadAndReadingLists.moc"
