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

using namespace Model;
using namespace ModelTestSupport;

namespace {

using Parser = std::function<QByteArray(const QByteArray&)>;

template <class T> Parser parser(std::vector<T> (*parse)(std::string_view)) {
    return [parse](const QByteArray& answer) {
        return parseAndWrite(answer, [parse](const std::string& t) { return parse(t); });
    };
}

const QByteArray head =
    R"({"@id":null,"@type":null,"o:id":null,"o:is_public":null,"o:thumbnail":null,"o:title":null)";

QByteArray value(const char* v) {
    return QByteArray(
               R"({"type":null,"property_id":null,"property_label":null,"is_public":null,"@value":")") +
           v + "\"}";
}

} // namespace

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

void AnnotationRecordsTest::answers_data() {
    QTest::addColumn<Parser>("parse");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");

    const Parser favorites = parser(&getFavoriteItemModelFromJson);
    const Parser readingList = parser(&readingListModelFromJson);
    const Parser ratings = parser(&getItemRatingModelFromJson);
    const Parser comments = parser(&getItemCommentModelFromJson);
    const std::pair<const char*, Parser> all[] = {{"favourites", favorites},
                                                  {"reading list", readingList},
                                                  {"ratings", ratings},
                                                  {"comments", comments}};

    for (const auto& [name, parse] : all) {
        QTest::addRow("%s: empty answer", name) << parse << QByteArray("[]") << QByteArray("[]");
        QTest::addRow("%s: empty record", name) << parse << QByteArray("[{}]") << "[" + head + "}]";
        QTest::addRow("%s: no body list", name)
            << parse << QByteArray(R"([{"o:id":1}])")
            << "[" + QByteArray(head).replace(R"("o:id":null)", R"("o:id":1)") + "}]";
        QTest::addRow("%s: empty body list", name)
            << parse << QByteArray(R"([{"oa:hasBody":[]}])") << "[" + head + R"(,"oa:hasBody":[]}])";
        QTest::addRow("%s: context", name)
            << parse << QByteArray(R"([{"@context":{"o":"O","oa":"OA","x":"ignored"}}])")
            << QByteArray(R"([{"@context":{"oa":"OA","o":"O"},)") + head.mid(1) + "}]";
        QTest::addRow("%s: second of three has text context", name)
            << parse << QByteArray(R"([{},{"@context":"http://x"},{}])") << QByteArray("error");
        QTest::addRow("%s: o:id as text", name)
            << parse << QByteArray(R"([{"o:id":"5"}])") << QByteArray("error");
        QTest::addRow("%s: @type as list", name)
            << parse << QByteArray(R"([{"@type":["o:Annotation"]}])") << QByteArray("error");
        QTest::addRow("%s: body not an object", name)
            << parse << QByteArray(R"([{"oa:hasBody":["1"]}])") << QByteArray("error");
        QTest::addRow("%s: target not an object", name)
            << parse << QByteArray(R"([{"oa:hasTarget":[null]}])") << QByteArray("error");
        QTest::addRow("%s: source not an object", name)
            << parse << QByteArray(R"([{"oa:hasTarget":[{"oa:hasSource":[7]}]}])") << QByteArray("error");
        QTest::addRow("%s: value_resource_id as text", name)
            << parse << QByteArray(R"([{"oa:hasTarget":[{"oa:hasSource":[{"value_resource_id":"4217"}]}]}])")
            << QByteArray("error");
        QTest::addRow("%s: motivation as number", name)
            << parse << QByteArray(R"([{"oa:motivatedBy":[{"@value":1}]}])") << QByteArray("error");
        QTest::addRow("%s: source with only its item id", name)
            << parse << QByteArray(R"([{"oa:hasTarget":[{"oa:hasSource":[{"value_resource_id":4217}]}]}])")
            << "[" + head +
                   R"(,"oa:hasTarget":[{"oa:hasSource":[{"type":null,"property_id":null,"property_label":null,)"
                   R"("is_public":null,"@id":null,"value_resource_id":4217,"value_resource_name":null,"url":null,)"
                   R"("display_title":null,"thumbnail_url":null,"thumbnail_title":null,"thumbnail_type":null}]}]}])";
        QTest::addRow("%s: target without sources", name)
            << parse << QByteArray(R"([{"oa:hasTarget":[{}]}])") << "[" + head + R"(,"oa:hasTarget":[{}]}])";
    }

    // The bodies differ by record.
    const QByteArray ratingBody =
        R"([{"oa:hasBody":[{"dcterms:format":[{"@value":"type: xs:positiveInteger, start: 1, end: 5"}],"rdf:value":[{"@value":"4"}]}]}])";
    QTest::newRow("rating body in a rating")
        << ratings << ratingBody
        << "[" + head + R"(,"oa:hasBody":[{"rdf:value":[)" + value("4") + R"(],"dcterms:format":[)" +
               value("type: xs:positiveInteger, start: 1, end: 5") + "]}]}]";
    QTest::newRow("rating body in a comment")
        << comments << ratingBody << "[" + head + R"(,"oa:hasBody":[{"rdf:value":[)" + value("4") + "]}]}]";
    const QByteArray entryBody =
        R"([{"oa:hasBody":[{"rdf:value":[{"@value":"1"}],"bibo:pages":[{"@value":"12"}],"bibo:pageStart":[{"@value":"3"}],"curation:category":[{"@value":"Thesis"}]}]}])";
    QTest::newRow("reading-list body drops pages")
        << readingList << entryBody
        << "[" + head + R"(,"oa:hasBody":[{"rdf:value":[)" + value("1") + R"(],"curation:category":[)" +
               value("Thesis") + "]}]}]";
    QTest::newRow("favourite body") << favorites << entryBody
                                    << "[" + head + R"(,"oa:hasBody":[{"rdf:value":[)" + value("1") +
                                           R"(],"curation:category":[)" + value("Thesis") + "]}]}]";
    QTest::newRow("rating ignores a bad category")
        << ratings << QByteArray(R"([{"oa:hasBody":[{"curation:category":"x"}]}])")
        << "[" + head + R"(,"oa:hasBody":[{}]}])";
    QTest::newRow("comment ignores a bad format")
        << comments << QByteArray(R"([{"oa:hasBody":[{"dcterms:format":7}]}])")
        << "[" + head + R"(,"oa:hasBody":[{}]}])";
    QTest::newRow("rating fails on a bad format")
        << ratings << QByteArray(R"([{"oa:hasBody":[{"dcterms:format":7}]}])") << QByteArray("error");

    // target_sources belong to favourites and reading-list entries only.
    const QByteArray withSources = R"([{"target_sources":[{"o:id":4217,"dcterms:title":[{"@value":"T"}],)"
                                   R"("tamsel:category":[{"@value":"C"}]}]}])";
    const QByteArray sourceHead =
        R"({"@context":null,"@id":null,"@type":null,"o:id":4217,"o:is_public":null,)"
        R"("o:thumbnail":null,"o:title":null,)";
    QTest::newRow("favourite sources keep title, drop category")
        << favorites << withSources
        << "[" + head + R"(,"target_sources":[)" + sourceHead + R"("dcterms:title":[)" + value("T") +
               R"(],"o:primary_media_size":null}]}])";
    QTest::newRow("reading-list sources keep category, drop title")
        << readingList << withSources
        << "[" + head + R"(,"target_sources":[)" + sourceHead + R"("tamsel:category":[)" + value("C") +
               R"(],"o:primary_media_size":null}]}])";
    QTest::newRow("rating ignores sources") << ratings << withSources << "[" + head + "}]";
    QTest::newRow("comment ignores bad sources")
        << comments << QByteArray(R"([{"target_sources":"x"}])") << "[" + head + "}]";
    QTest::newRow("favourite fails on a bad source")
        << favorites << QByteArray(R"([{"target_sources":[{"o:id":"4217"}]}])") << QByteArray("error");
    QTest::newRow("reading list fails on an object source")
        << readingList << QByteArray(R"([{"target_sources":{"o:id":4217}}])") << QByteArray("error");
    QTest::newRow("favourite sources empty")
        << favorites << QByteArray(R"([{"target_sources":[]}])") << "[" + head + R"(,"target_sources":[]}])";
}

void AnnotationRecordsTest::answers() {
    QFETCH(Parser, parse);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);
    QCOMPARE(parse(answer), written);
}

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
    QCOMPARE(parse(answer), text(json(answer)));
}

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
    QVERIFY(!GetItemCommentModel{}.firstBodyValue());
}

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
