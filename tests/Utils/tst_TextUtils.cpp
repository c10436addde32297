/*
 * Tests TextUtils::cleanText and TextUtils::breakableAnywhere, and the TextUtils::maxInputBytes
 * bound, using Qt Test's data-driven slots: each *_data slot declares columns and adds named rows,
 * and the slot of the same name without the suffix fetches one row at a time and checks it. The
 * cleanText rows cover several things: markup removal, reference decoding, whitespace collapsing
 * and the removal of "#digits'" artefacts, including letters of every script. Further slots check
 * that the output stays within the byte bound, that thousands of trailing empty tags change
 * nothing, and that deeply unclosed elements still yield their text. breakableAnywhere is checked
 * for where it inserts U+200B and that it inserts nothing else. The trailing moc include is needed
 * because the Q_OBJECT class is declared in this .cpp file.
 */
#include "TestEnvironment.h"
#include "Utils/TextUtils.h"

#include <QtTest>

class TextUtilsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows marked "mended" keep letters of every script and separate block elements; every
    // other row is a rule that holds as before.
    void cleanText_data() {
        // Columns must exist before any newRow; QFETCH in cleanText reads them back by these exact
        // names and types.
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
        // With spaces around it, the tab leaves one space after collapsing. The next two rows show
        // a tab or line feed between letters is dropped, not turned into a space.
        QTest::newRow("tab between spaces") << "one \t two"
                                            << "one two";
        QTest::newRow("tab between letters") << "one\ttwo"
                                             << "onetwo";
        QTest::newRow("line feed in plain text") << "one\ntwo"
                                                 << "onetwo";
        QTest::newRow("runs of spaces, trimmed") << "   a    b   "
                                                 << "a b";
        // An artefact of hash, digits and apostrophe is removed together with the lower-case
        // letters that follow it: "#39's" goes, leaving "John  book", whose two spaces collapse to
        // one. The rows below show that hash and digits alone stay, and so does an upper-case word
        // after the apostrophe.
        QTest::newRow("possessive artefact") << "John #39's book"
                                             << "John book";
        QTest::newRow("artefact without letters") << "x #12' y"
                                                  << "x y";
        QTest::newRow("hash and digits stay") << "Issue #39 out"
                                              << "Issue #39 out";
        QTest::newRow("upper case after apostrophe stays") << "x #12'Abc"
                                                           << "x Abc";
        // U+0001 and U+007F are dropped outright, with no space left in their place.
        QTest::newRow("control characters go") << QStringLiteral("a\u0001b\u007Fc") << "abc";
        QTest::newRow("invisible format characters go") << QStringLiteral("zero\u200Bwidth") << "zerowidth";
        QTest::newRow("one space between paragraphs") << "<p>One</p> <p>Two</p>"
                                                      << "One Two";

        // The "mended" rows expect one space between block elements even when nothing separates
        // them in the source.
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
        // The no-break space from &nbsp; comes out as an ordinary space.
        QTest::newRow("mended: no-break space parts words") << "Jean&nbsp;Dupont"
                                                            << "Jean Dupont";
    }
    void cleanText() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // QCOMPARE on QString compares code units exactly, so any leftover invisible or control
        // character fails the row.
        QCOMPARE(TextUtils::cleanText(input), expected);
    }

    // The text is read up to a bound, as the sign-in pages are: what lies past it is left out,
    // and no character is cut in two.
    void inputIsBounded_data() {
        QTest::addColumn<QString>("unit");
        // Row names give the UTF-8 size of each character; "ab " is three one-byte characters.
        QTest::newRow("one byte") << QStringLiteral("ab ");
        QTest::newRow("two bytes") << QStringLiteral("\u00E9");
        QTest::newRow("three bytes") << QStringLiteral("\u65E5");
        QTest::newRow("four bytes") << QStringLiteral("\U0001F4DA");
        QTest::newRow("markup") << QStringLiteral("<p>x</p>");
    }
    void inputIsBounded() {
        QFETCH(QString, unit);
        // The repeat count is maxInputBytes / unitBytes + 10, which places "TAIL" ten units or
        // more past the bound. For the four-byte emoji, for example, unitBytes is 4.
        const qsizetype unitBytes = unit.toUtf8().size();
        const QString text =
            unit.repeated(TextUtils::maxInputBytes / unitBytes + 10) + QStringLiteral("TAIL");
        const QByteArray cleaned = TextUtils::cleanText(text).toUtf8();
        QVERIFY(!cleaned.contains("TAIL"));
        QVERIFY(cleaned.size() <= TextUtils::maxInputBytes);
        // The lower bound of one eighth leaves room for the "markup" unit. Its eight bytes
        // "<p>x</p>" yield only about "x" plus a separating space.
        QVERIFY(cleaned.size() > TextUtils::maxInputBytes / 8);
        // If the bound cut a multi-byte sequence, decoding would substitute a replacement
        // character and the re-encoded bytes would differ from the input.
        QVERIFY(QString::fromUtf8(cleaned).toUtf8() == cleaned); // whole characters only
    }

    // Text of many tags is read without the parser's tree of elements, in one pass; it comes out
    // as the parser reads it: block elements apart, references decoded, comments, declarations
    // and attributes dropped, raw text kept, the head elements that open it left out.
    void manyTagsReadAsTheParserReads_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("paragraphs") << "<p>One</p><p>Two</p>";
        QTest::newRow("upper-case tags") << "<P>One</P><P>Two</P>";
        QTest::newRow("line break") << "Line one<br>Line two</br>three";
        QTest::newRow("list") << "<ul><li>a</li><li>b</li></ul>";
        QTest::newRow("table") << "<table><tr><td>1</td><td>2</td></tr></table>";
        QTest::newRow("self-closed block") << "a<div/>b";
        QTest::newRow("references") << "Caf&eacute; &amp; &lt;b&gt; &#8217; &#x41; &amp co &copy 2024";
        QTest::newRow("comment") << "a<!-- <p>hidden</p> -->b";
        QTest::newRow("comment ended at once") << "a<!-->b<!--->c";
        QTest::newRow("comment ended with a bang") << "a<!-- x --!>b";
        QTest::newRow("quoted >") << "<a title=\"x>y\" href='>'>Link</a> text";
        QTest::newRow("quote in an unquoted value") << "<a title=it's>Link</a> it's";
        QTest::newRow("less-than as text") << "a < b and 1<2 and <3";
        QTest::newRow("end tag without name") << "a</>b</ c>d";
        QTest::newRow("end tag with attributes") << "<p>a</p class=\"x\">b";
        QTest::newRow("declaration") << "<!DOCTYPE html><p>x</p>";
        QTest::newRow("processing instruction") << "a<?xml version=\"1.0\"?>b";
        QTest::newRow("script in the body") << "<p>a</p><script>if (a<b && c) x(\"</p>\");</script>";
        QTest::newRow("style that opens the text") << "<style>p { color: red }</style><p>Text</p>";
        QTest::newRow("title that opens the text") << " <title>T &amp; U</title><meta charset=utf-8>Body";
        QTest::newRow("text area") << "<p>x</p><textarea>&amp; <b>y</b></textarea>";
        QTest::newRow("misnested formatting") << "<b><i>x</b>y</i>";
    }
    void manyTagsReadAsTheParserReads() {
        QFETCH(QString, input);
        // 4000 empty span pairs add 52000 characters and no text. Any difference between the two
        // results therefore comes from how the longer input is read, not from the tags themselves.
        const QString tags = QStringLiteral("<span></span>").repeated(4000);
        // The input alone is the reference, not a fixed literal, so each row asserts equivalence
        // of the two readings rather than a particular output.
        QCOMPARE(TextUtils::cleanText(input + tags), TextUtils::cleanText(input));
    }

    // Breaks may fall between any two characters, never inside one: a surrogate pair, a letter
    // and its combining accent, and an emoji sequence joined by ZWJ each stay whole.
    void breakableAnywhere_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // U+200B, the zero-width space, is the break mark the expected strings are built from.
        const QString z(QChar(0x200B));
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one") << "a"
                             << "a";
        // Five characters give four marks, one between each neighbouring pair.
        QTest::newRow("address") << "a@b.c" << QStringLiteral("a") + z + "@" + z + "b" + z + "." + z + "c";
        // The emoji is two UTF-16 code units but counts as one character, so no mark falls between
        // its halves.
        QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F4DAy")
                                        << QStringLiteral("x") + z + QStringLiteral("\U0001F4DA") + z + "y";
        QTest::newRow("combining accent")
            << QStringLiteral("e\u0301t") << QStringLiteral("e\u0301") + z + "t";
        // U+200D (the joiner) is not U+200B, so the joined sequence is expected unchanged.
        QTest::newRow("joined emoji")
            << QStringLiteral("\U0001F469\u200D\U0001F52C") << QStringLiteral("\U0001F469\u200D\U0001F52C");
    }
    void breakableAnywhere() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TextUtils::breakableAnywhere(input), expected);
        // Removing every U+200B must give back the input, so breakableAnywhere may only insert
        // marks, never change or drop characters.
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
        // For "<div>" this gives 200 * 1024 / 5 = 40960 opening tags; for "<b>", 68266. Neither is
        // ever closed.
        const QString text = open.repeated(200 * 1024 / open.size()) + QStringLiteral("the end &amp; more");
        // The opening tags contribute no text, so only the tail remains, with &amp; decoded.
        QCOMPARE(TextUtils::cleanText(text), QStringLiteral("the end & more"));
    }
};

TDL_TEST_GUILESS_MAIN(TextUtilsTest)
#include "tst_TextUtils.moc"
