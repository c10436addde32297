// The shared resource parts: keys and kinds, the written form, the search-item and recommendation
// reading variants, and the file size as the lists show it.
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/Context.h"
#include "Model/FileSize.h"
#include "Model/OCreated.h"
#include "Model/OModuleAccessDownload.h"
#include "Model/OModuleAccessLinks.h"
#include "Model/OModuleAccessLog.h"
#include "Model/OModuleAccessMedia.h"
#include "Model/OModuleAccessStats.h"
#include "Model/OModuleGroupGroup.h"
#include "Model/ResourceReference.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace Model;
using namespace ModelTestSupport;

namespace {

using Reader = std::function<QByteArray(const QByteArray&)>;

// Builds a Reader for a part that reads in a given variant. The variant is captured by value in
// both lambdas, so the Reader stays usable after this call returns. readAndWrite gets a parse step
// that hands each Json to T::fromJson with that variant, and what the Reader returns is compared
// byte for byte with a row's "written" column.
template <class T> Reader reader(PartVariant variant) {
    return [variant](const QByteArray& input) {
        return readAndWrite(input, [variant](const Json& j) { return T::fromJson(j, variant); });
    };
}

// Same as the variant form, for parts that are read with the one-argument T::fromJson.
template <class T> Reader reader() {
    return [](const QByteArray& input) {
        return readAndWrite(input, [](const Json& j) { return T::fromJson(j); });
    };
}

} // namespace

// QTest::addColumn<Reader> and QFETCH(Reader, ...) need the std::function type registered with
// Qt's meta-type system to store it as test data.
Q_DECLARE_METATYPE(Reader)

class ResourcePartsTest : public QObject {
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
    void directConstruction();
    void megabytes_data();
    void megabytes();
    void negativeMegabytes();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// Rows come from the shared table file. Each row names a reader and, for variant parts, a variant,
// and holds the input bytes and the expected written bytes.
void ResourcePartsTest::parts_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    // Entries are looked up with map::at below, so a table row naming a part absent here throws
    // std::out_of_range while the data is built.
    const std::map<std::string, Reader> readers = {
        {"OOwner", reader<OOwner>()},
        {"OMedia", reader<OMedia>()},
        {"OSite", reader<OSite>()},
        {"OAnnotation", reader<OAnnotation>()},
        {"OCreated", reader<OCreated>()},
        {"Context", reader<Context>()},
        {"ThumbnailUrls", reader<ThumbnailUrls>()},
        {"ThumbnailDisplayUrls", reader<ThumbnailDisplayUrls>()},
        {"OModuleAccessStats", reader<OModuleAccessStats>()},
        {"OModuleAccessDownload", reader<OModuleAccessDownload>()},
        {"Expire", reader<Expire>()},
        {"OModuleAccessLog", reader<OModuleAccessLog>()},
    };
    // The parts that read in a variant, named by part and variant.
    const std::map<std::string, PartVariant> variants = {{"common", PartVariant::Common},
                                                         {"recommendation", PartVariant::Recommendation},
                                                         {"search", PartVariant::SearchItem}};
    // Only the two access-module names are matched here; any other name that comes with a variant
    // is read as OModuleGroupGroup.
    const auto variantReader = [](const std::string& name, PartVariant variant) -> Reader {
        if (name == "OModuleAccessLinks") {
            return reader<OModuleAccessLinks>(variant);
        }
        if (name == "OModuleAccessMedia") {
            return reader<OModuleAccessMedia>(variant);
        }
        return reader<OModuleGroupGroup>(variant);
    };

    for (const Json& row : table("ResourceParts/parts.json")) {
        const std::string name = row.at("reader").get<std::string>();
        // A row with a "variant" key always goes through variantReader, even when its name is also
        // in readers. An unknown variant name throws from variants.at.
        const Reader read = row.contains("variant")
                                ? variantReader(name, variants.at(row.at("variant").get<std::string>()))
                                : readers.at(name);
        QTest::newRow(rowName(row).c_str()) << read << column(row, "input") << column(row, "written");
    }
}

void ResourcePartsTest::parts() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QCOMPARE(read(input), written);
}

// Only the members given in the designated initialisers are set. The links part writes medium and
// square as null although only large was given. sampleAddress gives an empty string here, while
// coverAddress and documentAddress hold a value.
void ResourcePartsTest::directConstruction() {
    const OModuleAccessMedia media{.original = Original{.filesize = 2097152, .url = "https://x/files/a.pdf"}};
    QCOMPARE(text(media.toJson()),
             QByteArray(R"({"original":{"filesize":2097152,"url":"https://x/files/a.pdf"}})"));
    QCOMPARE(media.documentAddress().value(), std::string("https://x/files/a.pdf"));
    const OModuleAccessLinks links{.oThumbnailUrls = ThumbnailDisplayUrls{.large = "L"}};
    QCOMPARE(text(links.toJson()),
             QByteArray(R"({"o:thumbnail_urls":{"large":"L","medium":null,"square":null}})"));
    QCOMPARE(links.coverAddress().value(), std::string("L"));
    QCOMPARE(links.sampleAddress(), std::string());
}

// The shown text is bytes divided by 1048576 to one decimal. For example, 1572864 / 1048576 = 1.5,
// and 104857 bytes is 0.09999 and shows "0.1". A tenth's halfway point is 52428.8 bytes, so 52428
// shows "0.0" and 52429 shows "0.1".
void ResourcePartsTest::megabytes_data() {
    QTest::addColumn<qint64>("bytes"); // -1 for missing
    QTest::addColumn<QString>("shown");

    // A missing size shows "0.1", not the "0.0" of a zero size.
    QTest::newRow("missing") << qint64(-1) << "0.1";
    QTest::newRow("zero") << qint64(0) << "0.0";
    QTest::newRow("one megabyte") << qint64(1048576) << "1.0";
    QTest::newRow("one and a half") << qint64(1572864) << "1.5";
    QTest::newRow("just under a tenth") << qint64(104857) << "0.1";
    QTest::newRow("under half a tenth") << qint64(52428) << "0.0";
    QTest::newRow("over half a tenth") << qint64(52429) << "0.1";
    // 262144 bytes is exactly 0.25 and shows "0.3", so a half goes up rather than to the even
    // digit.
    QTest::newRow("exact half rounds up") << qint64(262144) << "0.3";
    QTest::newRow("exact half rounds up 2") << qint64(2883584) << "2.8"; // 2.75
    QTest::newRow("large") << qint64(1073741824) << "1024.0";
    // (2^63 − 1) / 2^20 is just under 8796093022208 and rounds up to it.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "8796093022208.0";
}

void ResourcePartsTest::megabytes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    // Any negative table value turns into an empty optional, so the table only reaches the missing
    // case. Negative sizes are checked in negativeMegabytes, which passes the integer directly.
    const auto size = bytes < 0 ? std::nullopt : std::optional<std::int64_t>(bytes);
    QCOMPARE(QString::fromStdString(FileSize::megabytesText(size)), shown);
}

void ResourcePartsTest::negativeMegabytes() {
    // Negative sizes keep their sign: -1048576 gives "-1.0", and the int64 minimum, -2^63, divides
    // to exactly -8796093022208.
    QCOMPARE(FileSize::megabytesText(-1048576), std::string("-1.0"));
    QCOMPARE(FileSize::megabytesText(std::numeric_limits<std::int64_t>::min()),
             std::string("-8796093022208.0"));
}

#endif

TDL_TEST_GUILESS_MAIN(ResourcePartsTest)
#include "tst_ResourceParts.moc"
