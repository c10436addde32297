// The reading and writing rules every record shares: value kinds, absent versus null versus empty,
// the written key order, property lists and the list parsers.
#include "ModelTestSupport.h"
#include "TestEnvironment.h"

#include "Model/AnswerParser.h"
#include "Model/TopPicksModel.h"
#include "Model/ValueObject.h"

#include <QtTest>

using namespace Model;
using namespace ModelTestSupport;

// Uses TopPicksModel and the value object readers to check the reading rules that every record
// follows.
class ReadingRulesTest : public QObject {
    Q_OBJECT

private slots:
    void valueObject_data();
    void valueObject();
    void propertyList_data();
    void propertyList();
    void publicationTypeKeptAsReceived_data();
    void publicationTypeKeptAsReceived();
    void listParser_data();
    void listParser();
    void errorNamesTheKeyPath();
    void writingIsRepeatable();
    void directConstructionByName();
    void depthLimit();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

void ReadingRulesTest::valueObject_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    // The written form of the five keys; a value of another kind fails, nothing is converted.
    for (const Json& row : table("ReadingRules/valueObject.json")) {
        QTest::newRow(rowName(row).c_str()) << column(row, "input") << column(row, "written");
    }
}

void ReadingRulesTest::valueObject() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    // Reads the row's input as a single value object, not inside a record.
    QCOMPARE(readAndWrite(input, [](const Json& j) { return DctermsTitle::fromJson(j); }), written);
}

// Titles are read inside a top pick whose id is 1, so the expected output always begins with
// "@id":null and "o:id":1.
void ReadingRulesTest::propertyList_data() {
    QTest::addColumn<QByteArray>("titles");
    QTest::addColumn<QByteArray>("written"); // the written "dcterms:title" key, or "" for none
    QTest::addColumn<QString>("firstValue"); // "-" for no first value

    // Both elements carry all five keys, so they are written back unchanged and can be pasted into
    // the expected text as they stand.
    const QByteArray one = R"({"type":"literal","property_id":1,"property_label":"Title","is_public":true,)"
                           R"("@value":"First"})";
    const QByteArray two = R"({"type":"literal","property_id":1,"property_label":"Title","is_public":true,)"
                           R"("@value":"Second"})";
    // A missing key and a null value are neither held nor written, while an empty array is held
    // and written back as [].
    QTest::newRow("missing") << QByteArray() << QByteArray() << "-";
    QTest::newRow("null") << QByteArray("null") << QByteArray() << "-";
    QTest::newRow("empty") << QByteArray("[]") << QByteArray(R"("dcterms:title":[])") << "-";
    QTest::newRow("two values in order") << "[" + one + "," + two + "]"
                                         << R"("dcterms:title":[)" + one + "," + two + "]"
                                         << "First";
    // The first element's missing keys are written as null, and the first value is "-" even though
    // the second element holds "First": firstValue looks only at the first element.
    QTest::newRow("first without @value")
        << QByteArray(R"([{"type":"literal"},)") + one + "]"
        << QByteArray(R"("dcterms:title":[{"type":"literal","property_id":null,"property_label":null,)"
                      R"("is_public":null,"@value":null},)") +
               one + "]"
        << "-";
    // The key must hold an array of objects; any other shape fails the whole record, even when a
    // bad element follows a good one.
    QTest::newRow("single object") << one << QByteArray("error") << "-";
    QTest::newRow("text") << QByteArray(R"("First")") << QByteArray("error") << "-";
    QTest::newRow("array holding text") << QByteArray(R"(["First"])") << QByteArray("error") << "-";
    QTest::newRow("array holding null") << QByteArray("[null]") << QByteArray("error") << "-";
    QTest::newRow("bad element after good one")
        << "[" + one + R"(,{"@value":7}])" << QByteArray("error") << "-";
}

void ReadingRulesTest::propertyList() {
    QFETCH(QByteArray, titles);
    QFETCH(QByteArray, written);
    QFETCH(QString, firstValue);

    const QByteArray input =
        titles.isNull() ? QByteArray(R"({"o:id":1})") : R"({"o:id":1,"dcterms:title":)" + titles + "}";
    const QByteArray result = readAndWrite(input, [](const Json& j) { return TopPicksModel::fromJson(j); });
    // A failing read has no record to check further, so only the "error" text is compared.
    if (written == "error") {
        QCOMPARE(result, written);
        return;
    }
    const QByteArray expected = written.isEmpty() ? QByteArray(R"({"@id":null,"o:id":1})")
                                                  : R"({"@id":null,"o:id":1,)" + written + "}";
    QCOMPARE(result, expected);

    const auto record = TopPicksModel::fromJson(json(input));
    // The title is held for any non-null value, including the empty array.
    QCOMPARE(record.dctermsTitle.has_value(), !titles.isNull() && titles != "null");
    const auto first = Model::firstValue(record.dctermsTitle);
    QCOMPARE(first ? QString::fromStdString(*first) : QString("-"), firstValue);
}

// The publication type is kept exactly as received, with no trimming or case change, and only the
// first element counts.
void ReadingRulesTest::publicationTypeKeptAsReceived_data() {
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<QString>("publicationType"); // "-" for none

    QTest::newRow("book") << QByteArray(R"([{"@value":"book"}])") << "book";
    QTest::newRow("letter case kept") << QByteArray(R"([{"@value":"Article"}])") << "Article";
    QTest::newRow("unknown text kept") << QByteArray(R"([{"@value":" thesis "}])") << " thesis ";
    QTest::newRow("first of two") << QByteArray(R"([{"@value":"article"},{"@value":"book"}])") << "article";
    // An empty list and a null value both give no publication type.
    QTest::newRow("present but empty") << QByteArray("[]") << "-";
    QTest::newRow("absent") << QByteArray("null") << "-";
}

void ReadingRulesTest::publicationTypeKeptAsReceived() {
    QFETCH(QByteArray, types);
    QFETCH(QString, publicationType);
    const auto record = TopPicksModel::fromJson(json(R"({"tamsel:publicationType":)" + types + "}"));
    const auto type = record.publicationType();
    QCOMPARE(type ? QString::fromStdString(*type) : QString("-"), publicationType);
}

// The top level must be a JSON array with nothing after it; white space around it is allowed, and
// unknown keys inside a record are dropped when it is written.
void ReadingRulesTest::listParser_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("empty array") << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("white space around") << QByteArray(" \n[ ]\t") << QByteArray("[]");
    QTest::newRow("two records in order") << QByteArray(R"([{"o:id":2},{"o:id":1,"unknown":[1,2]}])")
                                          << QByteArray(R"([{"@id":null,"o:id":2},{"@id":null,"o:id":1}])");
    QTest::newRow("object at top") << QByteArray(R"({"o:id":1})") << QByteArray("error");
    QTest::newRow("backend error object")
        << QByteArray(R"({"errors":{"error":"Forbidden"}})") << QByteArray("error");
    QTest::newRow("empty text") << QByteArray("") << QByteArray("error");
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << QByteArray("error");
    QTest::newRow("truncated") << QByteArray(R"([{"o:id":1})") << QByteArray("error");
    QTest::newRow("trailing text") << QByteArray("[] []") << QByteArray("error");
    QTest::newRow("null at top") << QByteArray("null") << QByteArray("error");
    QTest::newRow("text at top") << QByteArray(R"("[]")") << QByteArray("error");
    QTest::newRow("element is null") << QByteArray(R"([{"o:id":1},null])") << QByteArray("error");
    QTest::newRow("element is array") << QByteArray(R"([[]])") << QByteArray("error");
    // The middle record's text id is enough to fail the whole answer; no partial list is returned.
    QTest::newRow("one bad record fails all")
        << QByteArray(R"([{"o:id":1},{"o:id":"2"},{"o:id":3}])") << QByteArray("error");
}

void ReadingRulesTest::listParser() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);
    QCOMPARE(parseAndWrite(answer, [](const std::string& t) { return topPicksModelFromJson(t); }), written);
}

void ReadingRulesTest::errorNamesTheKeyPath() {
    try {
        // The failing field is the second title value of the second record.
        topPicksModelFromJson(R"([{"o:id":1},{"dcterms:title":[{"@value":"a"},{"property_id":"7"}]}])");
        QFAIL("read should fail");
    } catch (const ModelError& error) {
        // The message gives the path as record index, key, list index and field, then the expected
        // kind and the kind found.
        QCOMPARE(QString(error.what()),
                 QString(R"("[1].dcterms:title[1].property_id": expected integer, got text)"));
    }
}

void ReadingRulesTest::writingIsRepeatable() {
    const auto record = TopPicksModel::fromJson(
        json(R"({"dcterms:title":[{"@value":"a"}],"o:id":4,"o-module-access:stats":{"available":2}})"));
    // Writing twice gives the same text, so toJson does not change the record.
    QCOMPARE(text(record.toJson()), text(record.toJson()));
    QCOMPARE(text(record.toJson()), QByteArray(R"({"@id":null,"o:id":4,"dcterms:title":[{"type":null,)"
                                               R"("property_id":null,"property_label":null,"is_public":null,)"
                                               R"("@value":"a"}],"o-module-access:stats":{"available":2}})"));
}

void ReadingRulesTest::directConstructionByName() {
    // Only the value is set by name; the other four keys keep their defaults and are written as
    // null.
    const DctermsCreator creator{.value = "Ada Lovelace"};
    QCOMPARE(text(creator.toJson()), QByteArray(R"({"type":null,"property_id":null,"property_label":null,)"
                                                R"("is_public":null,"@value":"Ada Lovelace"})"));
    QCOMPARE(std::string(DctermsCreator::propertyKey), std::string("dcterms:creator"));
}

void ReadingRulesTest::depthLimit() {
    // One outer bracket plus maxDepth inner ones nests maxDepth + 1 levels, one more than allowed,
    // so parsing must throw.
    const std::string deep =
        "[" + std::string(AnswerParser::maxDepth, '[') + std::string(AnswerParser::maxDepth, ']') + "]";
    QVERIFY_THROWS_EXCEPTION(ModelError, AnswerParser::parse(deep));
    // Exactly maxDepth levels is still accepted.
    const std::string fits =
        std::string(AnswerParser::maxDepth, '[') + std::string(AnswerParser::maxDepth, ']');
    QVERIFY(AnswerParser::parse(fits).is_array());
    // Brackets inside strings do not count.
    const std::string quoted = "[\"" + std::string(1000, '[') + "\\\"\"]";
    QVERIFY(AnswerParser::parse(quoted).is_array());
}

#endif

TDL_TEST_GUILESS_MAIN(ReadingRulesTest)
#include "tst_ReadingRules.moc"
