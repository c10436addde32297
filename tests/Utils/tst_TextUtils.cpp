#include "TestEnvironment.h"
#include "Utils/TextUtils.h"

#include <QtTest>

class TextUtilsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows marked "mended" keep letters of every script and separate block elements; every
    // other row is a rule that holds as before.
    void cleanText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("markup only") << "<br><img src=\"cover.png\">"
                                     << "";
        QTest::newRow("comment and attributes give nothing")
            << "<!-- note --><a href=\"x\" title=\"t\">Link</a>"
            << "Link";
        QTest::newRow("inline elements join") << "<b>bold</b>text <i>it</i>"
                                              << "boldtext it";
        QTest::newRow("escaped markup") << "&lt;b&gt; &amp; co"
                                        << "<b> & co";
        QTest::newRow("numeric reference") << "Tom&#39;s &#65;"
                                           << "Tom's A";
        QTest::newRow("tab between spaces") << "one \t two"
                                            << "one two";
        QTest::newRow("tab between letters") << "one\ttwo"
                                             << "onetwo";
        QTest::newRow("line feed in plain text") << "one\ntwo"
                                                 << "onetwo";
        QTest::newRow("runs of spaces, trimmed") << "   a    b   "
                                                 << "a b";
        QTest::newRow("possessive artefact") << "John #39's book"
                                             << "John book";
        QTest::newRow("artefact without letters") << "x #12' y"
                                                  << "x y";
        QTest::newRow("hash and digits stay") << "Issue #39 out"
                                              << "Issue #39 out";
        QTest::newRow("upper case after apostrophe stays") << "x #12'Abc"
                                                           << "x Abc";
        QTest::newRow("control characters go") << QStringLiteral("a\u0001b\u007Fc") << "abc";
        QTest::newRow("invisible format characters go") << QStringLiteral("zero\u200Bwidth") << "zerowidth";
        QTest::newRow("one space between paragraphs") << "<p>One</p> <p>Two</p>"
                                                      << "One Two";

        QTest::newRow("mended: adjacent paragraphs") << "<p>One</p><p>Two</p>"
                                                     << "One Two";
        QTest::newRow("mended: paragraphs across a line feed") << "<p>One</p>\n<p>Two</p>"
                                                               << "One Two";
        QTest::newRow("mended: line break") << "Line one<br>Line two"
                                            << "Line one Line two";
        QTest::newRow("mended: list items") << "<ul><li>a</li><li>b</li></ul>"
                                            << "a b";
        QTest::newRow("mended: table cells") << "<table><tr><td>1</td><td>2</td></tr></table>"
                                             << "1 2";
        QTest::newRow("mended: accented letter")
            << QStringLiteral("caf\u00E9") << QStringLiteral("caf\u00E9");
        QTest::newRow("mended: accented capital")
            << QStringLiteral("\u00C9ducation") << QStringLiteral("\u00C9ducation");
        QTest::newRow("mended: named reference to a letter") << "Caf&eacute;" << QStringLiteral("Caf\u00E9");
        QTest::newRow("mended: typographic apostrophe")
            << QStringLiteral("L\u2019\u00E9cole") << QStringLiteral("L\u2019\u00E9cole");
        QTest::newRow("mended: apostrophe as reference 8217") << "it&#8217;s" << QStringLiteral("it\u2019s");
        QTest::newRow("mended: other scripts")
            << QStringLiteral("\u65E5\u672C\u8A9E") << QStringLiteral("\u65E5\u672C\u8A9E");
        QTest::newRow("mended: no-break space parts words") << "Jean&nbsp;Dupont"
                                                            << "Jean Dupont";
    }
    void cleanText() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TextUtils::cleanText(input), expected);
    }

    // Breaks may fall between any two characters, never inside one: a surrogate pair, a letter
    // and its combining accent, and an emoji sequence joined by ZWJ each stay whole.
    void breakableAnywhere_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString z(QChar(0x200B));
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one") << "a"
                             << "a";
        QTest::newRow("address") << "a@b.c" << QStringLiteral("a") + z + "@" + z + "b" + z + "." + z + "c";
        QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F4DAy")
                                        << QStringLiteral("x") + z + QStringLiteral("\U0001F4DA") + z + "y";
        QTest::newRow("combining accent")
            << QStringLiteral("e\u0301t") << QStringLiteral("e\u0301") + z + "t";
        QTest::newRow("joined emoji")
            << QStringLiteral("\U0001F469\u200D\U0001F52C") << QStringLiteral("\U0001F469\u200D\U0001F52C");
    }
    void breakableAnywhere() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TextUtils::breakableAnywhere(input), expected);
        QCOMPARE(TextUtils::breakableAnywhere(input).remove(QChar(0x200B)), input);
    }

    // Unclosed elements nest without end; a record of such text must be read within the test's
    // time limit, in little memory and without exhausting the stack.
    void unclosedElementsNestingDeep_data() {
        QTest::addColumn<QString>("open");
        QTest::newRow("200 KB of unclosed div") << QStringLiteral("<div>");
        QTest::newRow("200 KB of unclosed formatting") << QStringLiteral("<b>");
    }
    void unclosedElementsNestingDeep() {
        QFETCH(QString, open);
        const QString text = open.repeated(200 * 1024 / open.size()) + QStringLiteral("the end &amp; more");
        QCOMPARE(TextUtils::cleanText(text), QStringLiteral("the end & more"));
    }
};

TDL_TEST_GUILESS_MAIN(TextUtilsTest)
#include "tst_TextUtils.moc"
