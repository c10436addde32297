// The recommendation item: the lenient integer reading of its id and file sizes, the strict rules
// everywhere else, and what it writes back.
#include "ModelFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/RecommendationModel.h"

#include <QtTest>

using namespace Model;
using namespace ModelTestSupport;

// The id and file sizes are read leniently, so parseInt drives both _parseInt on its own and the
// "o:id" key of a whole record.
class RecommendationModelTest : public QObject {
    Q_OBJECT

private slots:
    void parseInt_data();
    void parseInt();
    void records_data();
    void records();
    void answers();
    void roundTripAndDerivedValues();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

// Accepted: a JSON integer within 64 bits, or text holding an optional sign, then decimal digits
// or digits after a 0x or 0X prefix, with white space allowed only at either end; reals,
// exponents, booleans, arrays, objects and null give nothing.
void RecommendationModelTest::parseInt_data() {
    QTest::addColumn<QByteArray>("value"); // JSON text of the value
    QTest::addColumn<QString>("read");     // the integer, or "-" for nothing

    QTest::newRow("integer") << QByteArray("17") << "17";
    QTest::newRow("negative integer") << QByteArray("-3") << "-3";
    QTest::newRow("zero") << QByteArray("0") << "0";
    // The largest and the smallest 64-bit values are read; one past the largest gives nothing
    // rather than wrapping round.
    QTest::newRow("largest") << QByteArray("9223372036854775807") << "9223372036854775807";
    QTest::newRow("beyond 64 bits") << QByteArray("9223372036854775808") << "-";
    QTest::newRow("text") << QByteArray(R"("17")") << "17";
    QTest::newRow("text with spaces") << QByteArray(R"(" 17 ")") << "17";
    QTest::newRow("text with tabs and newlines") << QByteArray(R"("\t17\n")") << "17";
    // No-break and em spaces around the digits count as white space just as spaces and tabs do.
    QTest::newRow("text with no-break space") << QByteArray(R"("\u00a017\u2003")") << "17";
    QTest::newRow("text plus sign") << QByteArray(R"("+17")") << "17";
    QTest::newRow("text minus") << QByteArray(R"("-3")") << "-3";
    // "0x11" is 1 × 16 + 1 = 17, and "0X1f" is 1 × 16 + 15 = 31.
    QTest::newRow("hex") << QByteArray(R"("0x11")") << "17";
    QTest::newRow("hex upper") << QByteArray(R"("0X1f")") << "31";
    QTest::newRow("negative hex") << QByteArray(R"("-0x11")") << "-17";
    QTest::newRow("text largest") << QByteArray(R"("9223372036854775807")") << "9223372036854775807";
    QTest::newRow("text smallest") << QByteArray(R"("-9223372036854775808")") << "-9223372036854775808";
    QTest::newRow("text beyond 64 bits") << QByteArray(R"("9223372036854775808")") << "-";
    QTest::newRow("hex beyond 64 bits") << QByteArray(R"("0x10000000000000000")") << "-";
    // Leading zeros are read as decimal, so "007" gives 7.
    QTest::newRow("text leading zeros") << QByteArray(R"("007")") << "7";
    QTest::newRow("text with letter") << QByteArray(R"("17a")") << "-";
    QTest::newRow("empty text") << QByteArray(R"("")") << "-";
    QTest::newRow("blank text") << QByteArray(R"("   ")") << "-";
    QTest::newRow("sign only") << QByteArray(R"("-")") << "-";
    QTest::newRow("two signs") << QByteArray(R"("+-1")") << "-";
    QTest::newRow("hex prefix only") << QByteArray(R"("0x")") << "-";
    // Hex digits count only after the prefix, so "1f" gives nothing.
    QTest::newRow("hex digit without prefix") << QByteArray(R"("1f")") << "-";
    QTest::newRow("real in text") << QByteArray(R"("12.5")") << "-";
    QTest::newRow("space inside") << QByteArray(R"("1 7")") << "-";
    QTest::newRow("words") << QByteArray(R"("twelve")") << "-";
    QTest::newRow("real 17.0") << QByteArray("17.0") << "-";
    QTest::newRow("real 17.5") << QByteArray("17.5") << "-";
    QTest::newRow("exponent") << QByteArray("1e3") << "-";
    QTest::newRow("boolean") << QByteArray("true") << "-";
    QTest::newRow("array") << QByteArray("[17]") << "-";
    QTest::newRow("object") << QByteArray(R"({"v":17})") << "-";
    QTest::newRow("null") << QByteArray("null") << "-";
}

void RecommendationModelTest::parseInt() {
    QFETCH(QByteArray, value);
    QFETCH(QString, read);
    // A null optional stands for "nothing", shown as "-" to match the table.
    const auto number = RecommendationModel::_parseInt(json(value));
    QCOMPARE(number ? QString::number(*number) : QString("-"), read);

    // The same value as "o:id" never fails the record and is written as a JSON integer or null.
    const auto record = RecommendationModel::fromJson(json(R"({"o:id":)" + value + "}"));
    QCOMPARE(record.oId, number);
    const QByteArray id = number ? QByteArray::number(*number) : QByteArray("null");
    QCOMPARE(text(record.toJson()), R"({"o:id":)" + id + R"(,"o:thumbnail":null,"o:title":null})");
}

void RecommendationModelTest::records_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    // Each row gives a record input and its written text, or "error" where the strict rules of the
    // other keys fail the read.
    for (const Json& row : table("RecommendationModel/records.json")) {
        QTest::newRow(rowName(row).c_str()) << column(row, "input") << column(row, "written");
    }
}

void RecommendationModelTest::records() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QCOMPARE(readAndWrite(input, [](const Json& j) { return RecommendationModel::fromJson(j); }), written);
}

void RecommendationModelTest::answers() {
    // The second record's id is hex text, which is read as 17 inside a list just as it is alone.
    const QByteArray good = "[" + ModelFixtures::record("recommendation") + R"(,{"o:id":"0x11"}])";
    const auto records = recommendationsModelFromJson(good.toStdString());
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(records[1].oId.value(), std::int64_t(17));
    // A bad title in the second record fails the whole answer.
    QVERIFY_THROWS_EXCEPTION(ModelError, recommendationsModelFromJson(R"([{"o:id":1},{"o:title":5}])"));
}

void RecommendationModelTest::roundTripAndDerivedValues() {
    const QByteArray answer = ModelFixtures::answer({"recommendation"});
    // The expected side is the fixture through json and text, so only key order and values are
    // compared.
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return recommendationsModelFromJson(t); }),
             text(json(answer)));
    const auto item = RecommendationModel::fromJson(json(ModelFixtures::record("recommendation")));
    QCOMPARE(item.coverAddress().value(), std::string("https://library.example.org/files/large/ef56.jpg"));
    QCOMPARE(item.sizeInMegabytes(), std::string("0.5"));
    QCOMPARE(item.documentAddress().value(),
             std::string("https://library.example.org/files/original/ef56.pdf"));
    QCOMPARE(item.publicationType().value(), std::string("article"));
    // A default recommendation has no file size and still gives "0.1", as the other records do.
    QCOMPARE(RecommendationModel{}.sizeInMegabytes(), std::string("0.1"));
}

#endif

TDL_TEST_GUILESS_MAIN(RecommendationModelTest)
#include "tst_RecommendationModel.moc"
