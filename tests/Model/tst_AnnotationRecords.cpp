// The four annotation records: the shared head, the bodies that differ by record, targets and
// sources, target_sources in their two uses, and favourite records built in memory.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/GetFavoriteItemModel.h"
#include "Model/GetItemCommentModel.h"
#include "Model/GetItemRatingModel.h"
#include "Model/SelectedReadingListModel.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace Model;
using namespace ModelTestSupport;

namespace {

using Parser = std::function<QByteArray(const QByteArray&)>;

// Wraps a list parser into a Parser that maps answer bytes to the records written back as a JSON
// array, or to "error". The inner lambda's std::string converts to the string_view the parser
// takes.
template <class T> Parser parser(std::vector<T> (*parse)(std::string_view)) {
    return [parse](const QByteArray& answer) {
        return parseAndWrite(answer, [parse](const std::string& t) { return parse(t); });
    };
}

// The expected written form of one value entry: a value's four other keys are written as null when
// unset, before "@value". So a title built from a value alone gains them.
QByteArray value(const char* v) {
    return QByteArray(
               R"({"type":null,"property_id":null,"property_label":null,"is_public":null,"@value":")") +
           v + "\"}";
}

} // namespace

// Declaring Parser as a metatype lets it serve as a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Parser)

class AnnotationRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void roundTripOfRealisticAnswers_data();
    void roundTripOfRealisticAnswers();
    void whatReadersTake();
    void favouriteBuiltInMemory();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// The table's "parser" column picks the reader by name. map::at throws on a name that is not
// listed, so a misspelt row fails the data function instead of testing some other reader.
void AnnotationRecordsTest::answers_data() {
    QTest::addColumn<Parser>("parse");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");
    const std::map<std::string, Parser> parsers = {{"favourites", parser(&getFavoriteItemModelFromJson)},
                                                   {"reading list", parser(&readingListModelFromJson)},
                                                   {"ratings", parser(&getItemRatingModelFromJson)},
                                                   {"comments", parser(&getItemCommentModelFromJson)}};
    // The shared head in all four readers; then the bodies, which differ by record, and target_sources,
    // which belong to favourites and reading-list entries only.
    for (const Json& row : table("AnnotationRecords/answers.json")) {
        QTest::newRow(rowName(row).c_str()) << parsers.at(row.at("parser").get<std::string>())
                                            << column(row, "answer") << column(row, "written");
    }
}

void AnnotationRecordsTest::answers() {
    QFETCH(Parser, parse);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);
    QCOMPARE(parse(answer), written);
}

// Each realistic record must write back to exactly its own compact text. The ratings answer holds
// two records, to check that a list of several reads the same way.
void AnnotationRecordsTest::roundTripOfRealisticAnswers_data() {
    QTest::addColumn<Parser>("parse");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("favourites") << parser(&getFavoriteItemModelFromJson)
                                << ModelFixtures::answer({"favorite"});
    QTest::newRow("reading list") << parser(&readingListModelFromJson)
                                  << ModelFixtures::answer({"readingListEntry"});
    QTest::newRow("ratings") << parser(&getItemRatingModelFromJson)
                             << ModelFixtures::answer({"rating", "rating"});
    QTest::newRow("comments") << parser(&getItemCommentModelFromJson) << ModelFixtures::answer({"comment"});
}

void AnnotationRecordsTest::roundTripOfRealisticAnswers() {
    QFETCH(Parser, parse);
    QFETCH(QByteArray, answer);
    // The expected text is the answer parsed and dumped again, which equals the fixture's compact
    // text, so every key and its order must survive.
    QCOMPARE(parse(answer), text(json(answer)));
}

// Reads single values through the records' accessors and checks them against values held in the
// fixture files.
void AnnotationRecordsTest::whatReadersTake() {
    const auto ratings = getItemRatingModelFromJson(ModelFixtures::answer({"rating"}).toStdString());
    QCOMPARE(ratings.back().firstBodyValue().value(), std::string("4"));
    const auto reviews = getItemCommentModelFromJson(ModelFixtures::answer({"comment"}).toStdString());
    QCOMPARE(reviews.back().firstBodyValue().value(), std::string("Clear and thorough; the exercises help."));
    QCOMPARE(reviews.back().oOwner->oId.value(), std::int64_t(3));
    const auto favorites = getFavoriteItemModelFromJson(ModelFixtures::answer({"favorite"}).toStdString());
    const TargetSources& item = favorites.front().targetSources->front();
    QCOMPARE(item.oId.value(), std::int64_t(4217));
    QCOMPARE(item.coverAddress().value(), std::string("https://library.example.org/files/large/ab12.jpg"));
    QCOMPARE(item.sizeInMegabytes(), std::string("7.0"));
    QCOMPARE(firstValue(item.biboIsbn).value(), std::string("9780077095024"));
    const auto entries = readingListModelFromJson(ModelFixtures::answer({"readingListEntry"}).toStdString());
    QCOMPARE(entries.front().targetSources->front().coverAddress().value(),
             std::string("https://library.example.org/files/large/ab12.jpg"));
    // A default-built comment has no body, so it has no first body value.
    QVERIFY(!GetItemCommentModel{}.firstBodyValue());
}

// A favourite built in memory writes each key it does not set as null, in its fixed order. This
// covers the medium and square thumbnail URLs, the value heads and o:primary_media_size, which
// stays null next to the set filesize.
void AnnotationRecordsTest::favouriteBuiltInMemory() {
    TargetSources item;
    item.oId = 4217;
    item.dctermsTitle = std::vector<DctermsTitle>{{.value = "Principles of Hydrology"}};
    item.oModuleAccessLinks = OModuleAccessLinks{.oThumbnailUrls = ThumbnailDisplayUrls{.large = "L"}};
    item.oModuleAccessMedia = OModuleAccessMedia{.original = Original{.filesize = 1048576, .url = "U"}};
    GetFavoriteItemModel favorite;
    favorite.oId = 4217;
    favorite.targetSources = std::vector<TargetSources>{item};
    QCOMPARE(
        text(favorite.toJson()),
        QByteArray(
            R"({"@id":null,"@type":null,"o:id":4217,"o:is_public":null,"o:thumbnail":null,"o:title":null,)"
            R"("target_sources":[{"@context":null,"@id":null,"@type":null,"o:id":4217,"o:is_public":null,)"
            R"("o:thumbnail":null,"o:title":null,"dcterms:title":[)") +
            value("Principles of Hydrology") +
            R"(],"o-module-access:links":{"o:thumbnail_urls":{"large":"L","medium":null,"square":null}},)"
            R"("o-module-access:media":{"original":{"filesize":1048576,"url":"U"}},"o:primary_media_size":null}]})");
}

#endif

TDL_TEST_GUILESS_MAIN(AnnotationRecordsTest)
#include "tst_AnnotationRecords.moc"
