// Every reader ends in records or in the model's error for any bytes: deep nesting, numbers out of
// range, invalid UTF-8, huge arrays, and a seeded run of random mutations of realistic answers.
#include "Model/Accounts/B2BSignInModel.h"
#include "Model/Accounts/B2CLoginModel.h"
#include "Model/Accounts/EmailVerificationCodeModel.h"
#include "Model/Accounts/UpdateEmailModel.h"
#include "Model/Accounts/UserDataModel.h"
#include "ModelFixtures.h"
#include "ModelParsers.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <limits>
#include <random>

using namespace Model;

namespace {

// Gives one realistic answer for each family of list readers, plus an account record whose
// category names mix text, an empty name and a number. seededMutations requires each of these to
// be accepted by at least one reader before mutating it.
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
    // Tokens include structural characters, literals, ordinary numbers, numbers too large for a
    // double or for 64 bits, an escaped NUL, invalid, truncated and surrogate UTF-8 bytes, a
    // hex-looking text and a lone backslash.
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
    // The delete edit can empty a short text. On an empty text, the size - 1 passed to at() would
    // wrap to the largest size_t and index past the end, so the text restarts as an empty array.
    if (text.empty()) {
        text = "[]";
    }
    // at(n) draws from 0 to n inclusive. Callers pass size - 1 for an index into the text, and
    // size for an insert position, which may be its end.
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: // flip a byte
        // XOR with one bit from 0 to 7 changes exactly one bit of the chosen byte.
        text[at(text.size() - 1)] ^= static_cast<char>(1 << std::uniform_int_distribution<int>(0, 7)(random));
        break;
    case 1: // insert a token
        text.insert(at(text.size()), tokens[at(std::size(tokens) - 1)]);
        break;
    case 2: { // delete a range
        const std::size_t from = at(text.size() - 1);
        // The length is drawn from 0 to the smaller of 32 and the bytes left after from, so the
        // erase never runs past the end, and a length of 0 erases nothing.
        text.erase(from, at(std::min<std::size_t>(32, text.size() - from)));
        break;
    }
    case 3: { // duplicate a range
        const std::size_t from = at(text.size() - 1);
        // substr stops at the end of the text, so a long length drawn at a late position copies
        // less.
        const std::string piece = text.substr(from, at(64));
        text.insert(at(text.size()), piece);
        break;
    }
    case 4: { // splice in a piece of another answer
        const std::string& donor = donors[at(donors.size() - 1)];
        // A piece of up to 200 bytes from any seed, possibly the same one, goes in at any
        // position.
        const std::size_t from = at(donor.size() - 1);
        text.insert(at(text.size()), donor.substr(from, at(200)));
        break;
    }
    default: { // replace a value's kind: swap a quote for a digit or a brace
        // The first quote at or after a random position becomes a digit, a brace, a bracket or a
        // t, which turns a text into another kind or breaks it. With no quote left, the text stays
        // as it is.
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
    void accountIntegersBeyondTheSignedRangeFail_data();
    void accountIntegersBeyondTheSignedRangeFail();
    void parseErrorsNameKindAndOffsetOnly_data();
    void parseErrorsNameKindAndOffsetOnly();
    void hugeArray();
    void seededMutations();
};

#ifndef Q_MOC_RUN // the tables hold raw strings, which moc cannot read

void BadInputTest::hostileAnswers_data() {
    QTest::addColumn<QByteArray>("answer");

    // 100000 openers with no closers. The JSON reader must give up at its depth limit with the
    // model's error rather than nest without bound.
    QTest::newRow("deep arrays") << QByteArray(100000, '[');
    QTest::newRow("deep closed arrays") << QByteArray(100000, '[') + QByteArray(100000, ']');
    QByteArray deepObjects;
    for (int i = 0; i < 50000; ++i) {
        // Each step opens an object whose o:setting holds the next one, 50000 levels deep and
        // never closed.
        deepObjects += R"({"o:setting":)";
    }
    QTest::newRow("deep objects") << deepObjects;
    // Nesting under a key that no reader uses still passes through the JSON reader, so depth
    // beyond its limit of 128 is refused there too.
    QTest::newRow("deep inside an ignored key")
        << R"([{"unknown":)" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}]";
    QTest::newRow("deep inside a group id")
        << R"([{"o-module-group:group":{"o:id":)" + QByteArray(500, '[') + QByteArray(500, ']') + "}}]";
    // These rows cover numbers beyond the 64-bit ranges and beyond a double, and the largest
    // unsigned 64-bit value, which is too large for a signed one.
    QTest::newRow("huge integer") << QByteArray(R"([{"o:id":123456789012345678901234567890}])");
    QTest::newRow("huge exponent") << QByteArray(R"([{"o:id":1e999999}])");
    QTest::newRow("unsigned beyond signed") << QByteArray(R"([{"o:id":18446744073709551615}])");
    QTest::newRow("invalid UTF-8 in text") << QByteArray("[{\"o:title\":\"\xff\xfe\"}]");
    QTest::newRow("truncated UTF-8") << QByteArray("[{\"o:title\":\"\xc3\"}]");
    QTest::newRow("surrogate in UTF-8") << QByteArray("[{\"o:title\":\"\xed\xa0\x80\"}]");
    QTest::newRow("lone surrogate escape") << QByteArray(R"([{"o:title":"\ud800"}])");
    // The length 19 is given explicitly because the literal holds a NUL, where a plain C string
    // would end.
    QTest::newRow("NUL byte") << QByteArray("[{\"o:title\":\"a\0b\"}]", 19);
    QTest::newRow("escaped NUL") << QByteArray(R"([{"o:title":"a\u0000b"}])");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[]");
    QTest::newRow("only white space") << QByteArray(" \n\t ");
    QTest::newRow("duplicate keys") << QByteArray(R"([{"o:id":1,"o:id":"x"}])");
    QTest::newRow("names of every kind")
        << QByteArray(R"({"o:setting":{"userprofile_categories":[1,null,{},[],"\u00e9",true,1.5]}})");
}

// runAll swallows only the model's error, so any other exception, a crash or undefined behaviour
// fails the row. What the readers accept is not checked.
void BadInputTest::hostileAnswers() {
    QFETCH(QByteArray, answer);
    ModelParsers::runAll(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())));
}

// Even when closed, 100000 levels are beyond the depth limit, so the list reader fails with the
// model's error.
void BadInputTest::deepNestingIsRefusedCleanly() {
    const std::string deep(100000, '[');
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(deep + std::string(100000, ']')));
}

// The first number is one past the largest signed 64-bit value and the second is one below the
// smallest. The strict reading of o:id fails on both.
void BadInputTest::outOfRangeIntegersFailCleanly() {
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(R"([{"o:id":9223372036854775808}])"));
    QVERIFY_THROWS_EXCEPTION(ModelError, searchItemModelFromJson(R"([{"o:id":-9223372036854775809}])"));
    // The lenient reading leaves them absent instead.
    QVERIFY(!recommendationsModelFromJson(R"([{"o:id":18446744073709551615}])").front().oId);
}

// Each row reads one account record. An id at the largest signed 64-bit value reads, while the
// largest unsigned value fails with AccountJson::ReadError.
void BadInputTest::accountIntegersBeyondTheSignedRangeFail_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("readable");
    // The enum's order must match the case numbers of the switch below, which receives the record
    // as a plain int.
    enum { B2C, B2B, User, EmailCode, Verification };
    const QByteArray beyond = "18446744073709551615";
    const QByteArray largest = "9223372036854775807";
    const auto b2c = [](const QByteArray& id) {
        return R"({"status":"success","data":{"session_token":{"o:user":{"o:id":)" + id + "}}}}";
    };
    QTest::newRow("personal sign-in user id") << b2c(beyond) << int(B2C) << false;
    QTest::newRow("personal sign-in largest id") << b2c(largest) << int(B2C) << true;
    QTest::newRow("institutional user id") << R"({"user_id":)" + beyond + "}" << int(B2B) << false;
    QTest::newRow("user record id") << R"({"o:id":)" + beyond + "}" << int(User) << false;
    QTest::newRow("user record largest id") << R"({"o:id":)" + largest + "}" << int(User) << true;
    QTest::newRow("e-mail change code") << R"({"code":)" + beyond + "}" << int(EmailCode) << false;
    QTest::newRow("verification code") << R"({"code":)" + beyond + "}" << int(Verification) << false;
}

void BadInputTest::accountIntegersBeyondTheSignedRangeFail() {
    QFETCH(QByteArray, answer);
    QFETCH(int, record);
    QFETCH(bool, readable);
    // AnswerParser accepts these numbers, so only the account readers refuse them. Only their
    // ReadError is caught, so any other failure fails the test.
    const Json json = AnswerParser::parse(answer.toStdString());
    std::optional<std::int64_t> id;
    bool read = true;
    try {
        switch (record) {
        case 0:
            id = B2CLoginModel::fromJson(json).data->sessionToken->oUser->oId;
            break;
        case 1:
            id = B2BSignInModel::fromJson(json).userId;
            break;
        case 2:
            id = UserDataModel::fromJson(json).oId;
            break;
        case 3:
            id = UpdateEmailModel::fromJson(json).code;
            break;
        default:
            id = EmailVerificationCodeModel::fromJson(json).code;
            break;
        }
    } catch (const AccountJson::ReadError&) {
        read = false;
    }
    QCOMPARE(read, readable);
    // A readable row must keep the full value, neither clipped nor rounded.
    if (readable)
        QCOMPARE(*id, std::numeric_limits<std::int64_t>::max());
}

// A parse error names its kind and a byte number counted from one, never any of the answer's text.
// After "[1," the offending letter is the fourth byte. The cut-off text is 27 bytes long, so byte
// 28 is the end of input. In the deep row, reading stops at the 129th opener.
void BadInputTest::parseErrorsNameKindAndOffsetOnly_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut off inside a text")
        << QByteArray(R"({"key_credential":"SECRET-1)") << QStringLiteral("malformed JSON at byte 28");
    QTest::newRow("invalid literal") << QByteArray(R"([1,SECRET-1])")
                                     << QStringLiteral("malformed JSON at byte 4");
    QTest::newRow("invalid UTF-8") << QByteArray("[\"SECRET-1\xff\"]")
                                   << QStringLiteral("malformed JSON at byte 11");
    QTest::newRow("bad escape") << QByteArray(R"(["SECRET-1\ud800"])")
                                << QStringLiteral("malformed JSON at byte 17");
    // An overflowing number is reported without an offset.
    QTest::newRow("number overflow") << QByteArray(R"([1e999999])")
                                     << QStringLiteral("JSON number out of range");
    QTest::newRow("trailing text") << QByteArray(R"({} SECRET-1)")
                                   << QStringLiteral("malformed JSON at byte 4");
    QTest::newRow("too deep") << QByteArray(200, '[') + "\"SECRET-1\"" + QByteArray(200, ']')
                              << QStringLiteral("JSON nests deeper than 128 levels at byte 129");
}

void BadInputTest::parseErrorsNameKindAndOffsetOnly() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    try {
        AnswerParser::parse(answer.toStdString());
        QFAIL("the answer was read");
    } catch (const ModelError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// Each of the 200000 empty objects reads as a record, so the list must be as long as the array.
void BadInputTest::hugeArray() {
    std::string answer = "[";
    for (int i = 0; i < 200000; ++i) {
        answer += i == 0 ? "{}" : ",{}";
    }
    answer += "]";
    QCOMPARE(searchItemModelFromJson(answer).size(), std::size_t(200000));
}

// The fixed seed makes every run draw the same mutants, so a failing round repeats.
void BadInputTest::seededMutations() {
    const std::vector<std::string> seeds = seedAnswers();
    for (const std::string& seed : seeds) {
        // Each seed must be accepted as it stands, or mutating it would only test rejection.
        QVERIFY(ModelParsers::runAll(seed) >= 1);
    }
    std::mt19937 random(20261214);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Rounds cycle through the seeds: 4000 rounds over eight seeds give 500 starts each.
        std::string text = seeds[round % seeds.size()];
        // random() % 4 is 0 to 3, so each mutant gets one to four edits stacked on one another.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            mutate(text, random, seeds);
        }
        // A round counts when at least one reader accepted its mutant.
        accepted += ModelParsers::runAll(text) > 0 ? 1 : 0;
    }
    // Some mutants must still be readable, or the run only exercised the JSON reader's errors.
    QVERIFY2(accepted > 100, qPrintable(QString::number(accepted)));
}

#endif

TDL_TEST_GUILESS_MAIN(BadInputTest)
#include "tst_BadInput.moc"
