// The full resource in its three uses: key order with "@type" third and always null, the per-use
// key drops of TargetSources, and a realistic record read and written back unchanged.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/OResource.h"
#include "Model/TargetSources.h"

#include <QtTest>

#include <map>

using namespace Model;
using namespace ModelTestSupport;

namespace {

// Picks the reader that readUse applies: OResource, or TargetSources in its favourite or
// reading-list use.
enum class Use { Resource, Favorite, ReadingList };

} // namespace

// Needed so Use can serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Use)

class FullResourceTest : public QObject {
    Q_OBJECT

private:
    static QByteArray readUse(Use use, const QByteArray& input);

private slots:
    void cases_data();
    void cases();
    void roundTripOfRealisticResource();
    void writtenInTableOrderWhateverTheInputOrder();
    void perUseReadingOfTheFixture();
    void derivedValues();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// Parses the input, reads it through the chosen record and writes it back; a ModelError thrown on
// the way becomes the text "error", which is what failing rows expect in their written column.
QByteArray FullResourceTest::readUse(Use use, const QByteArray& input) {
    try {
        const Json value = json(input);
        switch (use) {
        case Use::Resource:
            return text(OResource::fromJson(value).toJson());
        case Use::Favorite:
            return text(TargetSources::fromJson(value, TargetSources::Use::Favorite).toJson());
        case Use::ReadingList:
            return text(TargetSources::fromJson(value, TargetSources::Use::ReadingList).toJson());
        }
    } catch (const ModelError&) {
    }
    // Also reached if the switch matches none of the three uses.
    return "error";
}

// The same tables drive all three uses, so a row states its use by name and the map turns that
// name into the enum.
void FullResourceTest::cases_data() {
    QTest::addColumn<Use>("use");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    const std::map<std::string, Use> uses = {
        {"resource", Use::Resource}, {"favourite", Use::Favorite}, {"reading list", Use::ReadingList}};
    // Every case in each of the three uses; then the per-use key drops: a key that the use does not
    // hold is neither read nor written, whatever it holds.
    for (const Json& row : table("FullResource/cases.json")) {
        // uses.at throws for a use name outside the map, which stops the data setup instead of
        // adding a row with an unknown use.
        QTest::newRow(rowName(row).c_str())
            << uses.at(row.at("use").get<std::string>()) << column(row, "input") << column(row, "written");
    }
}

void FullResourceTest::cases() {
    QFETCH(Use, use);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QCOMPARE(readUse(use, input), written);
}

// The expected text is the fixture passed through json and text, so only key order and values, not
// spacing, can differ.
void FullResourceTest::roundTripOfRealisticResource() {
    const QByteArray fixture = ModelFixtures::record("fullResource");
    QCOMPARE(readUse(Use::Resource, fixture), text(json(fixture)));
}

void FullResourceTest::writtenInTableOrderWhateverTheInputOrder() {
    // The fixture's keys reversed: the written text must come back in the record's order.
    const Json original = json(ModelFixtures::record("fullResource"));
    // Members are copied out first and then inserted in reverse, so the object holds them in the
    // opposite order to the fixture.
    Json reversed = Json::object();
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& member : original.items()) {
        members.emplace_back(member.key(), member.value());
    }
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        reversed[it->first] = it->second;
    }
    // Guards the premise: if the object kept its keys sorted instead of in insertion order, the
    // first key would not be the fixture's last one, and the comparison below would prove nothing.
    QVERIFY(reversed.begin().key() == "o:primary_media_size");
    QCOMPARE(text(OResource::fromJson(reversed).toJson()), text(original));
}

void FullResourceTest::perUseReadingOfTheFixture() {
    const Json fixture = json(ModelFixtures::record("fullResource"));
    // Read as a favourite, the fixture keeps its title and drops the category, and the dropped key
    // is not written either.
    const auto favorite = TargetSources::fromJson(fixture, TargetSources::Use::Favorite);
    QVERIFY(favorite.dctermsTitle.has_value());
    QVERIFY(!favorite.tamselCategory.has_value());
    QVERIFY(!text(favorite.toJson()).contains("tamsel:category"));
    // Read as a reading-list entry, the roles swap: the category is kept, "dcterms:title" is
    // neither held nor written, and the title is written under "o:title".
    const auto entry = TargetSources::fromJson(fixture, TargetSources::Use::ReadingList);
    QVERIFY(!entry.dctermsTitle.has_value());
    QVERIFY(entry.tamselCategory.has_value());
    QVERIFY(!text(entry.toJson()).contains("dcterms:title"));
    QVERIFY(text(entry.toJson()).contains(R"("o:title":"Principles of Hydrology")"));
}

// The derived getters of the full resource, checked against the values the fixture holds.
void FullResourceTest::derivedValues() {
    const auto resource = OResource::fromJson(json(ModelFixtures::record("fullResource")));
    QCOMPARE(resource.coverAddress().value(),
             std::string("https://library.example.org/files/large/ab12.jpg"));
    QCOMPARE(resource.sizeInMegabytes(), std::string("7.0"));
    QCOMPARE(resource.documentAddress().value(),
             std::string("https://library.example.org/files/original/ab12.pdf"));
    QCOMPARE(resource.sampleAddress(), std::string("https://library.example.org/files/sample/ab12.pdf"));
    QCOMPARE(resource.publicationType().value(), std::string("book"));

    const auto entry =
        TargetSources::fromJson(json(ModelFixtures::record("fullResource")), TargetSources::Use::ReadingList);
    // Reading lists show the display thumbnail, favourites the access links' thumbnail.
    QCOMPARE(entry.coverAddress().value(), std::string("https://library.example.org/files/large/ab12.jpg"));
    // Both thumbnail sources hold different values, "D" and "L", so the result shows which source
    // coverAddress chose.
    const auto bare =
        TargetSources::fromJson(json(R"({"thumbnail_display_urls":{"large":"D"},)"
                                     R"("o-module-access:links":{"o:thumbnail_urls":{"large":"L"}}})"),
                                TargetSources::Use::ReadingList);
    QCOMPARE(bare.coverAddress().value(), std::string("D"));
    // Only the use field changes on the copy, so coverAddress chooses its source from that field
    // when it is called, not during the read.
    TargetSources favourite = bare;
    favourite.use = TargetSources::Use::Favorite;
    QCOMPARE(favourite.coverAddress().value(), std::string("L"));

    // On a default resource every optional getter is empty, the sample address is empty text
    // rather than absent, and the size still reads "0.1" instead of "0.0".
    const OResource empty;
    QVERIFY(!empty.coverAddress());
    QCOMPARE(empty.sizeInMegabytes(), std::string("0.1"));
    QVERIFY(!empty.documentAddress());
    QCOMPARE(empty.sampleAddress(), std::string());
    QVERIFY(!empty.publicationType());
}

#endif

TDL_TEST_GUILESS_MAIN(FullResourceTest)
#include "tst_FullResource.moc"
