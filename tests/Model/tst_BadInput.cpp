// Every reader ends in records or in the model's error for any bytes: deep nesting, numbers out of
// range, invalid UTF-8, huge arrays, and a seeded run of random mutations of realistic answers.
#include "ModelFixtures.h"
#include "ModelParsers.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <random>

using namespace Model;

namespace {

std::vector<std::string> seedAnswers() {
    using ModelFixtures::answer;
    return {
        answer({"searchItem", "searchItem"}).toStdString(),
        answer({"topPick"}).toStdString(),
        answer({"recommendation"}).toStdString(),
        answer({"download"}).toStdString(),
        answer({"favorite"}).toStdString(),
        answer({"readingListEntry"}).toStdString(),
        answer({"rating", "comment"}).toStdString(),
        R"({"o:setting":{"userprofile_categories":["Thesis","",7]}})",
    };
}

// One random edit of the kinds that break JSON in interesting ways.
void mutate(std::string& text, std::mt19937& random, const std::vector<std::string>& donors) {
    static const std::string tokens[] = {"{",           "}",
                                         "[",           "]",
                                         ",",           ":",
                                         "\"",          "null",
                                         "true",        "0",
                                         "-1",          "1.5",
                                         "1e400",       "18446744073709551616",
                                         "\"\\u0000\"", "\xff",
                                         "\xc3",        "\xed\xa0\x80",
                                         "\"0x1F\"",    "{}",
                                         "[]",          "\\"};
    if (text.empty()) {
        text = "[]";
    }
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: // flip a byte
        text[at(text.size() - 1)] ^= static_cast<char>(1 << std::uniform_int_distribution<int>(0, 7)(random));
        break;
    case 1: // insert a token
        text.insert(at(text.size()), tokens[at(std::size(tokens) - 1)]);
        break;
    case 2: { // delete a range
        const std::size_t from = at(text.size() - 1);
        text.erase(from, at(std::min<std::size_t>(32, text.size() - from)));
        break;
    }
    case 3: { // duplicate a range
        const std::size_t from = at(text.size() - 1);
        const std::string piece = text.substr(from, at(64));
        text.insert(at(text.size()), piece);
        break;
    }
    case 4: { // splice in a piece of another answer
        const std::string& donor = donors[at(donors.size() - 1)];
        const std::size_t from = at(donor.size() - 1);
        text.insert(at(text.size()), donor.substr(from, at(200)));
        break;
    }
    default: { // replace a value's kind: swap a quote for a digit or a brace
        const std::size_t quote = text.find('"', at(text.size() - 1));
        if (quote != std::string::npos) {
            text[quote] = "0{[t"[at(3)];
        }
        break;
    }
    }
}

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void hostileAnswers_data();
    void hostileAnswers();
    void deepNestingIsRefusedCleanly();
    void outOfRangeIntegersFailCleanly();
    void hugeArray();
    void seededMutations();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

void BadInputTest::hostileAnswers_data() {
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("deep arrays") << QByteArray(100000, '[');
    QTest::newRow("deep closed arrays") << QByteArray(100000, '[') + QByteArray(100000, ']');
    QByteArray deepObjects;
    for (int i = 0; i < 50000; ++i) {
        deepObjects += R"({"o:setting":)";
    }
    QTest::newRow("deep objects") << deepObjects;
    QTest::newRow("deep inside an ignored key")
        << R"([{"unknown":)" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}]";
    QTest::newRow("deep inside a group id")
        << R"([{"o-module-group:group":{"o:id":)" + QByteArray(500, '[') + QByteArray(500, ']') + "}}]";
    QTest::newRow("huge integer") << QByteArray(R"([{"o:id":123456789012345678901234567890}])");
    QTest::newRow("huge exponent") << QByteArray(R"([{"o:id":1e999999}])");
    QTest::newRow("unsigned beyond signed") << QByteArray(R"([{"o:id":18446744073709551615}])");
    QTest::newRow("invalid UTF-8 in text") << QByteArray("[{\"o:title\":\"\xff\xfe\"}]");
    QTest::newRow("truncated UTF-8") << QByteArray("[{\"o:title\":\"\xc3\"}]");
    QTest::newRow("surrogate in UTF-8") << QByteArray("[{\"o:title\":\"\xed\xa0\x80\"}]");
    QTest::newRow("lone surrogate escape") << QByteArray(R"([{"o:title":"\ud800"}])");
    QTest::newRow("NUL byte") << QByteArray("[{\"o:title\":\"a\0b\"}]", 19);
    QTest::newRow("escaped NUL") << QByteArray(R"([{"o:title":"a\u0000b"}])");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[]");
    QTest::newRow("only white space") << QByteArray(" \n\t ");
    QTest::newRow("duplicate keys") << QByteArray(R"([{"o:id":1,"o:id":"x"}])");
    QTest::newRow("names of every kind")
        << QByteArray(R"({"o:setting":{"userprofile_categories":[1,null,{},[],"\u00e9",true,1.5]}})");
}

void BadInputTest::hostileAnswers() {
    QFETCH(QByteArray, answer);
    ModelParsers::runAll(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())));
}

void BadInputTest::deepNestingIsRefusedCleanly() {
    const std::string deep(100000, '[');
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(deep + std::string(100000, ']')));
}

void BadInputTest::outOfRangeIntegersFailCleanly() {
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(R"([{"o:id":9223372036854775808}])"));
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(R"([{"o:id":-9223372036854775809}])"));
    // The lenient reading leaves them absent instead.
    QVERIFY(!recommendationsModelFromJson(R"([{"o:id":18446744073709551615}])").front().oId);
}

void BadInputTest::hugeArray() {
    std::string answer = "[";
    for (int i = 0; i < 200000; ++i) {
        answer += i == 0 ? "{}" : ",{}";
    }
    answer += "]";
    QCOMPARE(searchItemModelFromJson(answer).size(), std::size_t(200000));
}

void BadInputTest::seededMutations() {
    const std::vector<std::string> seeds = seedAnswers();
    for (const std::string& seed : seeds) {
        QVERIFY(ModelParsers::runAll(seed) >= 1);
    }
    std::mt19937 random(20261214);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[round % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            mutate(text, random, seeds);
        }
        accepted += ModelParsers::runAll(text) > 0 ? 1 : 0;
    }
    // Some mutants must still be readable, or the run only exercised the JSON reader's errors.
    QVERIFY2(accepted > 100, qPrintable(QString::number(accepted)));
}

#endif

TDL_TEST_GUILESS_MAIN(BadInputTest)
#include "tst_BadInput.moc"
