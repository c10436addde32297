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

using namespace Model;
using namespace ModelTestSupport;

namespace {

using Reader = std::function<QByteArray(const QByteArray&)>;

template <class T> Reader reader(PartVariant variant) {
    return [variant](const QByteArray& input) {
        return readAndWrite(input, [variant](const Json& j) { return T::fromJson(j, variant); });
    };
}

template <class T> Reader reader() {
    return [](const QByteArray& input) {
        return readAndWrite(input, [](const Json& j) { return T::fromJson(j); });
    };
}

} // namespace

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

void ResourcePartsTest::parts_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    const auto common = PartVariant::Common;
    const auto recommendation = PartVariant::Recommendation;
    const auto search = PartVariant::SearchItem;

    QTest::newRow("reference") << reader<OOwner>()
                               << QByteArray(R"({"o:id":3,"@id":"https://x/api/users/3"})")
                               << QByteArray(R"({"@id":"https://x/api/users/3","o:id":3})");
    QTest::newRow("reference empty") << reader<OMedia>() << QByteArray("{}")
                                     << QByteArray(R"({"@id":null,"o:id":null})");
    QTest::newRow("reference id as text")
        << reader<OSite>() << QByteArray(R"({"o:id":"3"})") << QByteArray("error");
    QTest::newRow("reference @id as number")
        << reader<OAnnotation>() << QByteArray(R"({"@id":3})") << QByteArray("error");
    QTest::newRow("typed date") << reader<OCreated>()
                                << QByteArray(R"({"@type":"http://www.w3.org/2001/XMLSchema#dateTime",)"
                                              R"("@value":"2024-02-01T10:00:00+00:00"})")
                                << QByteArray(R"({"@value":"2024-02-01T10:00:00+00:00",)"
                                              R"("@type":"http://www.w3.org/2001/XMLSchema#dateTime"})");
    QTest::newRow("context") << reader<Context>() << QByteArray(R"({"o":"http://omeka.org/s/vocabs/o#"})")
                             << QByteArray(R"({"oa":null,"o":"http://omeka.org/s/vocabs/o#"})");
    QTest::newRow("thumbnail set with large only")
        << reader<ThumbnailUrls>() << QByteArray(R"({"large":"L"})")
        << QByteArray(R"({"large":"L","medium":null,"square":null})");
    QTest::newRow("thumbnail set square as number")
        << reader<ThumbnailDisplayUrls>() << QByteArray(R"({"square":1})") << QByteArray("error");
    QTest::newRow("stats") << reader<OModuleAccessStats>() << QByteArray(R"({"available":2,"total":9})")
                           << QByteArray(R"({"available":2})");
    QTest::newRow("stats available as text")
        << reader<OModuleAccessStats>() << QByteArray(R"({"available":"2"})") << QByteArray("error");
    QTest::newRow("links complete") << reader<OModuleAccessLinks>(common)
                                    << QByteArray(
                                           R"({"samples":{"original":"S"},"o:thumbnail_urls":{"large":"OL"},)"
                                           R"("thumbnail_urls":{"medium":"M"}})")
                                    << QByteArray(
                                           R"({"thumbnail_urls":{"large":null,"medium":"M","square":null},)"
                                           R"("o:thumbnail_urls":{"large":"OL","medium":null,"square":null},)"
                                           R"("samples":{"original":"S"}})");
    QTest::newRow("links samples null")
        << reader<OModuleAccessLinks>(common) << QByteArray(R"({"samples":null})") << QByteArray("{}");
    QTest::newRow("links samples as text")
        << reader<OModuleAccessLinks>(common) << QByteArray(R"({"samples":"S"})") << QByteArray("error");
    QTest::newRow("links nested wrong kind")
        << reader<OModuleAccessLinks>(common) << QByteArray(R"({"thumbnail_urls":{"large":5}})")
        << QByteArray("error");
    QTest::newRow("links recommendation keeps o:thumbnail_urls only")
        << reader<OModuleAccessLinks>(recommendation)
        << QByteArray(R"({"thumbnail_urls":{"large":"T"},"o:thumbnail_urls":{"large":"OL"},)"
                      R"("samples":{"original":"S"}})")
        << QByteArray(R"({"o:thumbnail_urls":{"large":"OL","medium":null,"square":null}})");
    QTest::newRow("links recommendation ignores bad others")
        << reader<OModuleAccessLinks>(recommendation) << QByteArray(R"({"thumbnail_urls":7,"samples":[]})")
        << QByteArray("{}");
    QTest::newRow("media main only") << reader<OModuleAccessMedia>(common)
                                     << QByteArray(R"({"main":{"filesize":1048576}})")
                                     << QByteArray(R"({"main":{"filesize":1048576}})");
    QTest::newRow("media original filesize only")
        << reader<OModuleAccessMedia>(common) << QByteArray(R"({"original":{"filesize":5}})")
        << QByteArray(R"({"original":{"filesize":5,"url":null}})");
    QTest::newRow("media both, other order")
        << reader<OModuleAccessMedia>(common)
        << QByteArray(R"({"main":{"filesize":2,"url":"ignored"},"original":{"url":"U","filesize":1}})")
        << QByteArray(R"({"original":{"filesize":1,"url":"U"},"main":{"filesize":2}})");
    QTest::newRow("media filesize as text")
        << reader<OModuleAccessMedia>(common) << QByteArray(R"({"original":{"filesize":"512"}})")
        << QByteArray("error");
    QTest::newRow("media filesize real")
        << reader<OModuleAccessMedia>(common) << QByteArray(R"({"main":{"filesize":512.5}})")
        << QByteArray("error");
    QTest::newRow("media original as list")
        << reader<OModuleAccessMedia>(common) << QByteArray(R"({"original":[]})") << QByteArray("error");
    QTest::newRow("media recommendation filesize text")
        << reader<OModuleAccessMedia>(recommendation)
        << QByteArray(R"({"original":{"filesize":"512","url":"U"},"main":{"filesize":" 1048576 "}})")
        << QByteArray(R"({"original":{"filesize":512,"url":"U"},"main":{"filesize":1048576}})");
    QTest::newRow("media recommendation filesize lenient")
        << reader<OModuleAccessMedia>(recommendation)
        << QByteArray(R"({"original":{"filesize":"big"},"main":{"filesize":512.5}})")
        << QByteArray(R"({"original":{"filesize":null,"url":null},"main":{"filesize":null}})");
    QTest::newRow("media recommendation filesize boolean")
        << reader<OModuleAccessMedia>(recommendation) << QByteArray(R"({"main":{"filesize":true}})")
        << QByteArray(R"({"main":{"filesize":null}})");
    QTest::newRow("media recommendation url still strict")
        << reader<OModuleAccessMedia>(recommendation) << QByteArray(R"({"original":{"url":5}})")
        << QByteArray("error");
    QTest::newRow("download")
        << reader<OModuleAccessDownload>()
        << QByteArray(R"({"expire":{"timezone":"UTC","date":"2025-01-01 00:00:00.000000","timezone_type":3},)"
                      R"("available":true,"status":"ok"})")
        << QByteArray(
               R"({"available":true,"status":"ok","url":null,"expire":{"date":"2025-01-01 00:00:00.000000",)"
               R"("timezone_type":3,"timezone":"UTC"}})");
    QTest::newRow("download available as 1")
        << reader<OModuleAccessDownload>() << QByteArray(R"({"available":1})") << QByteArray("error");
    QTest::newRow("expire timezone_type as text")
        << reader<Expire>() << QByteArray(R"({"timezone_type":"3"})") << QByteArray("error");
    QTest::newRow("log") << reader<OModuleAccessLog>() << QByteArray(R"({"user":"7","action":"download"})")
                         << QByteArray(R"({"action":"download","date":null,"user":"7","site":null})");
    QTest::newRow("group") << reader<OModuleGroupGroup>(common)
                           << QByteArray(R"({"o:name":"Tamsel University","o:id":12,"@id":"G"})")
                           << QByteArray(R"({"@id":"G","o:id":12,"o:name":"Tamsel University"})");
    QTest::newRow("group empty") << reader<OModuleGroupGroup>(common) << QByteArray("{}")
                                 << QByteArray(R"({"@id":null,"o:id":null,"o:name":null})");
    QTest::newRow("group id as text")
        << reader<OModuleGroupGroup>(common) << QByteArray(R"({"o:id":"12"})") << QByteArray("error");
    QTest::newRow("search group number id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"o:id":12})")
        << QByteArray(R"({"@id":"","o:id":"12","o:name":null})");
    QTest::newRow("search group no id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"o:name":"U"})")
        << QByteArray(R"({"@id":"","o:id":"null","o:name":"U"})");
    QTest::newRow("search group null id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"@id":null,"o:id":null})")
        << QByteArray(R"({"@id":"","o:id":"null","o:name":null})");
    QTest::newRow("search group text id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"@id":"G","o:id":"abc"})")
        << QByteArray(R"({"@id":"G","o:id":"abc","o:name":null})");
    QTest::newRow("search group real id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"o:id":12.5})")
        << QByteArray(R"({"@id":"","o:id":"12.5","o:name":null})");
    QTest::newRow("search group boolean id")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"o:id":true})")
        << QByteArray(R"({"@id":"","o:id":"true","o:name":null})");
    QTest::newRow("search group @id as number")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"@id":5})") << QByteArray("error");
    QTest::newRow("search group name as number")
        << reader<OModuleGroupGroup>(search) << QByteArray(R"({"o:name":5})") << QByteArray("error");
}

void ResourcePartsTest::parts() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QCOMPARE(read(input), written);
}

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

void ResourcePartsTest::megabytes_data() {
    QTest::addColumn<qint64>("bytes"); // -1 for missing
    QTest::addColumn<QString>("shown");

    QTest::newRow("missing") << qint64(-1) << "0.1";
    QTest::newRow("zero") << qint64(0) << "0.0";
    QTest::newRow("one megabyte") << qint64(1048576) << "1.0";
    QTest::newRow("one and a half") << qint64(1572864) << "1.5";
    QTest::newRow("just under a tenth") << qint64(104857) << "0.1";
    QTest::newRow("under half a tenth") << qint64(52428) << "0.0";
    QTest::newRow("over half a tenth") << qint64(52429) << "0.1";
    QTest::newRow("exact half rounds up") << qint64(262144) << "0.3";
    QTest::newRow("exact half rounds up 2") << qint64(2883584) << "2.8"; // 2.75
    QTest::newRow("large") << qint64(1073741824) << "1024.0";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "8796093022208.0";
}

void ResourcePartsTest::megabytes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    const auto size = bytes < 0 ? std::nullopt : std::optional<std::int64_t>(bytes);
    QCOMPARE(QString::fromStdString(FileSize::megabytesText(size)), shown);
}

void ResourcePartsTest::negativeMegabytes() {
    QCOMPARE(FileSize::megabytesText(-1048576), std::string("-1.0"));
    QCOMPARE(FileSize::megabytesText(std::numeric_limits<std::int64_t>::min()),
             std::string("-8796093022208.0"));
}

#endif

TDL_TEST_GUILESS_MAIN(ResourcePartsTest)
#include "tst_ResourceParts.moc"
