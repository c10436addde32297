// The download record with its full resource, and the reading-list names of the account record.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/DownloadDataModel.h"
#include "Model/GeUserReadingListModel.h"

#include <QtTest>

using namespace Model;
using namespace ModelTestSupport;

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

void DownloadAndReadingListsTest::downloads_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");

    const QByteArray emptyResource =
        R"({"@context":null,"@id":null,"@type":null,"o:id":null,"o:is_public":null,)"
        R"("o:thumbnail":null,"o:title":null,"o:primary_media_size":null})";
    QTest::newRow("empty list") << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("object at top") << QByteArray("{}") << QByteArray("error");
    QTest::newRow("error object at top")
        << QByteArray(R"({"errors":{"error":"Unauthorized"}})") << QByteArray("error");
    QTest::newRow("entry without resource")
        << QByteArray(R"([{"o:id":61,"o:status":"done"}])")
        << QByteArray(R"([{"@context":null,"@id":null,"@type":null,"o:id":61,"o:status":"done"}])");
    QTest::newRow("@type text kept, resource @type null")
        << QByteArray(R"([{"@type":"o-module-access:Download","o:resource":{"@type":"o:Item"}}])")
        << QByteArray(R"([{"@context":null,"@id":null,"@type":"o-module-access:Download","o:id":null,)"
                      R"("o:status":null,"o:resource":)") +
               emptyResource + "}]";
    QTest::newRow("keys in record order")
        << QByteArray(R"([{"o:modified":{"@value":"m"},"o:created":{"@value":"c"},"o-module-access:log":[],)"
                      R"("o-module-access:expire":{"@value":"e"},"o:owner":{"o:id":3},"o:id":1}])")
        << QByteArray(
               R"([{"@context":null,"@id":null,"@type":null,"o:id":1,"o:status":null,)"
               R"("o:owner":{"@id":null,"o:id":3},"o-module-access:expire":{"@value":"e","@type":null},)"
               R"("o-module-access:log":[],"o:created":{"@value":"c","@type":null},)"
               R"("o:modified":{"@value":"m","@type":null}}])");
    QTest::newRow("bad resource fails the list")
        << QByteArray(R"([{"o:id":1},{"o:id":2,"o:resource":{"o:id":"7"}}])") << QByteArray("error");
    QTest::newRow("@type as list") << QByteArray(R"([{"@type":["a"]}])") << QByteArray("error");
    QTest::newRow("o:id as text") << QByteArray(R"([{"o:id":"61"}])") << QByteArray("error");
    QTest::newRow("o:resource as list") << QByteArray(R"([{"o:resource":[]}])") << QByteArray("error");
    QTest::newRow("log holding text")
        << QByteArray(R"([{"o-module-access:log":["x"]}])") << QByteArray("error");
}

void DownloadAndReadingListsTest::downloads() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return downloadDataModelFromJson(t); }),
             written);
}

void DownloadAndReadingListsTest::roundTripOfRealisticDownload() {
    const QByteArray answer = ModelFixtures::answer({"download"});
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return downloadDataModelFromJson(t); }),
             text(json(answer)));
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

    QTest::newRow("names in order, duplicates kept")
        << QByteArray(R"({"o:id":3,"o:email":"a@b.c","o:setting":{"locale":"fr",)"
                      R"("userprofile_categories":["Thesis","","Thesis","Exam prep"]}})")
        << QByteArray(R"({"o:setting":{"userprofile_categories":["Thesis","","Thesis","Exam prep"]}})")
        << QStringList{"Thesis", "", "Thesis", "Exam prep"};
    QTest::newRow("no names") << QByteArray(R"({"o:setting":{"userprofile_categories":[]}})")
                              << QByteArray(R"({"o:setting":{"userprofile_categories":[]}})")
                              << QStringList();
    QTest::newRow("no setting") << QByteArray(R"({"o:id":3})") << QByteArray("{}") << QStringList();
    QTest::newRow("null setting") << QByteArray(R"({"o:setting":null})") << QByteArray("{}") << QStringList();
    QTest::newRow("setting without names")
        << QByteArray(R"({"o:setting":{}})") << QByteArray("error") << QStringList();
    QTest::newRow("names null") << QByteArray(R"({"o:setting":{"userprofile_categories":null}})")
                                << QByteArray("error") << QStringList();
    QTest::newRow("names as text") << QByteArray(R"({"o:setting":{"userprofile_categories":"Thesis"}})")
                                   << QByteArray("error") << QStringList();
    QTest::newRow("setting as list") << QByteArray(R"({"o:setting":[]})") << QByteArray("error")
                                     << QStringList();
}

void DownloadAndReadingListsTest::readingListNames() {
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, names);
    QCOMPARE(readAndWrite(account, [](const Json& j) { return GeUserReadingListModel::fromJson(j); }),
             written);
    if (written == "error") {
        return;
    }
    const auto record = GeUserReadingListModel::fromJson(json(account));
    QStringList read;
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
    QCOMPARE(record.oSetting->categoryCount(), std::size_t(3));
    QCOMPARE(record.oSetting->categoryName(0), std::string("Thesis"));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(1));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(2));
    QVERIFY_THROWS_EXCEPTION(ModelError, record.oSetting->categoryName(3));
    // Written back as held.
    QCOMPARE(text(record.toJson()),
             QByteArray(R"({"o:setting":{"userprofile_categories":["Thesis",7,null]}})"));
}

void DownloadAndReadingListsTest::settingBuiltWithoutNames() {
    const GeUserReadingListModel record{.oSetting = OSetting{}};
    QCOMPARE(text(record.toJson()), QByteArray(R"({"o:setting":{"userprofile_categories":null}})"));
    QCOMPARE(record.oSetting->categoryCount(), std::size_t(0));
}

#endif

TDL_TEST_GUILESS_MAIN(DownloadAndReadingListsTest)
#include "tst_DownloadAndReadingLists.moc"
