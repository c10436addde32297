// The light list items: the search item's lenient groups against the top pick's strict ones, the
// written key order, realistic items read and written back, and the values the lists show.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/SearchItemModel.h"
#include "Model/TopPicksModel.h"

#include <QtTest>

using namespace Model;
using namespace ModelTestSupport;

// Search items and top picks share the same input in most checks, so each case shows where the two
// readers agree and where they differ.
class ListItemsTest : public QObject {
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void strictKinds_data();
    void strictKinds();
    void searchItemThumbnailsWrittenLast();
    void roundTripOfRealisticItems();
    void derivedValues();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// A null cell leaves the key out of the input altogether; otherwise the cell's JSON text becomes
// the value of that key.
void ListItemsTest::groups_data() {
    QTest::addColumn<QByteArray>("groups"); // the value of "o-module-group:group", or null for no key
    QTest::addColumn<QByteArray>("searchWritten");
    QTest::addColumn<QByteArray>("topPickWritten");
    for (const Json& row : table("ListItems/groups.json")) {
        QTest::newRow(rowName(row).c_str())
            << column(row, "groups") << column(row, "searchWritten") << column(row, "topPickWritten");
    }
}

// The same group value is read once as a search item and once as a top pick, each with its own
// expected written text or "error".
void ListItemsTest::groups() {
    QFETCH(QByteArray, groups);
    QFETCH(QByteArray, searchWritten);
    QFETCH(QByteArray, topPickWritten);
    const QByteArray input =
        groups.isNull() ? QByteArray("{}") : R"({"o-module-group:group":)" + groups + "}";
    QCOMPARE(readAndWrite(input, [](const Json& j) { return SearchItemModel::fromJson(j); }), searchWritten);
    QCOMPARE(readAndWrite(input, [](const Json& j) { return TopPicksModel::fromJson(j); }), topPickWritten);
    // Inside an answer, the same item fails or passes the whole list alike.
    const QByteArray answer = "[{},{}," + input + "]";
    // Only failure is compared here, as booleans: a list answer fails exactly when its single item
    // fails on its own, whichever reader is used.
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return searchItemModelFromJson(t); }) ==
                 "error",
             searchWritten == "error");
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return topPicksModelFromJson(t); }) == "error",
             topPickWritten == "error");
}

// Each row gives one key a value of the wrong JSON kind, for example a text id or a list where an
// object is held.
void ListItemsTest::strictKinds_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("o:id as text") << QByteArray(R"({"o:id":"12"})");
    QTest::newRow("o:id as real") << QByteArray(R"({"o:id":12.5})");
    QTest::newRow("@id as number") << QByteArray(R"({"@id":12})");
    QTest::newRow("title as object") << QByteArray(R"({"dcterms:title":{"@value":"T"}})");
    QTest::newRow("stats as list") << QByteArray(R"({"o-module-access:stats":[]})");
    QTest::newRow("links as text") << QByteArray(R"({"o-module-access:links":"L"})");
    QTest::newRow("media filesize as text")
        << QByteArray(R"({"o-module-access:media":{"main":{"filesize":"1"}}})");
}

// Unlike the group key, these keys are strict for both readers, so every row must fail in both.
void ListItemsTest::strictKinds() {
    QFETCH(QByteArray, input);
    QCOMPARE(readAndWrite(input, [](const Json& j) { return SearchItemModel::fromJson(j); }),
             QByteArray("error"));
    QCOMPARE(readAndWrite(input, [](const Json& j) { return TopPicksModel::fromJson(j); }),
             QByteArray("error"));
}

// The input lists the thumbnails first, yet the written text puts "@id" first, writes it as null,
// and puts the thumbnails last, with the sizes that were not given written as null.
void ListItemsTest::searchItemThumbnailsWrittenLast() {
    const QByteArray input = R"({"thumbnail_display_urls":{"large":"D"},"o-module-group:group":[],"o:id":1})";
    QCOMPARE(readAndWrite(input, [](const Json& j) { return SearchItemModel::fromJson(j); }),
             QByteArray(R"({"@id":null,"o:id":1,"o-module-group:group":[],)"
                        R"("thumbnail_display_urls":{"large":"D","medium":null,"square":null}})"));
    // A top pick has no "thumbnail_display_urls".
    QCOMPARE(readAndWrite(input, [](const Json& j) { return TopPicksModel::fromJson(j); }),
             QByteArray(R"({"@id":null,"o:id":1,"o-module-group:group":[]})"));
}

// Two search items in one answer check that the list keeps every element in order.
void ListItemsTest::roundTripOfRealisticItems() {
    const QByteArray search = ModelFixtures::answer({"searchItem", "searchItem"});
    QCOMPARE(parseAndWrite(search, [](const std::string& t) { return searchItemModelFromJson(t); }),
             text(json(search)));
    const QByteArray topPicks = ModelFixtures::answer({"topPick"});
    QCOMPARE(parseAndWrite(topPicks, [](const std::string& t) { return topPicksModelFromJson(t); }),
             text(json(topPicks)));
}

void ListItemsTest::derivedValues() {
    const auto item = SearchItemModel::fromJson(json(ModelFixtures::record("searchItem")));
    QCOMPARE(item.coverAddress().value(), std::string("https://library.example.org/files/large/ab12.jpg"));
    // A search item takes its file size from "main"; a top pick takes it from "original".
    QCOMPARE(item.sizeInMegabytes(), std::string("3.0")); // "main"
    QCOMPARE(item.documentAddress().value(),
             std::string("https://library.example.org/files/original/ab12.pdf"));
    QCOMPARE(item.groupName().value(), std::string("Tamsel University"));
    QCOMPARE(item.publicationType().value(), std::string("book"));

    const auto pick = TopPicksModel::fromJson(json(ModelFixtures::record("topPick")));
    QCOMPARE(pick.sizeInMegabytes(), std::string("15.2")); // "original"
    QCOMPARE(pick.sampleAddress(), std::string("https://library.example.org/files/sample/cd34.pdf"));
    // The publication type keeps its letter case as received, so this top pick gives "Book".
    QCOMPARE(pick.publicationType().value(), std::string("Book"));

    // With an empty group list there is no group name, and the size falls back to "0.1".
    const auto bare = SearchItemModel::fromJson(json(R"({"o-module-group:group":[]})"));
    QVERIFY(!bare.groupName());
    QVERIFY(!bare.coverAddress());
    QCOMPARE(bare.sizeInMegabytes(), std::string("0.1"));
    QCOMPARE(bare.sampleAddress(), std::string());
    // Only "main" counts for a search item, only "original" for a top pick.
    const Json originalOnly = json(R"({"o-module-access:media":{"original":{"filesize":1048576}}})");
    QCOMPARE(SearchItemModel::fromJson(originalOnly).sizeInMegabytes(), std::string("0.1"));
    QCOMPARE(TopPicksModel::fromJson(originalOnly).sizeInMegabytes(), std::string("1.0"));
}

#endif

TDL_TEST_GUILESS_MAIN(ListItemsTest)
#include "tst_ListItems.moc"
