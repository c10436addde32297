#include "Components/MarkdownShaping.h"
#include "Components/MarkdownView.h"
#include "LanguageChange.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

namespace {
// What a shown document holds: its table cells, its pictures, its longest block.
struct Contents {
    int tableCells = 0;
    int pictures = 0;
    int longestBlock = 0;
    int formatRuns = 0;
};

void countTables(QTextFrame* frame, Contents& contents) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            contents.tableCells += table->rows() * table->columns();
        countTables(child, contents);
    }
}

Contents contentsOf(QTextDocument* document) {
    Contents contents;
    countTables(document->rootFrame(), contents);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        contents.longestBlock = std::max(contents.longestBlock, block.length());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            contents.pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
            ++contents.formatRuns;
        }
    }
    return contents;
}

QString tableOf(int rows) {
    QString text = QStringLiteral("| a | b | c | d |\n|---|---|---|---|\n");
    for (int row = 0; row < rows; ++row)
        text += QStringLiteral("| r%1 | x | y | z |\n").arg(row);
    return text;
}
} // namespace

// The summary's Markdown comes from a server or the offline store: nothing it names is loaded,
// HTML in it is text, and it is shaped and bounded so that it lays out in small pieces.
class MarkdownViewTest : public QObject {
    Q_OBJECT
    QList<QUrl> m_requested;
    QTemporaryDir m_folder;
    QString m_picture;

    // The view with the text shown, laid out and painted in a window.
    std::unique_ptr<MarkdownView> shown(const QString& markdown) {
        auto view = std::make_unique<MarkdownView>();
        view->resize(900, 700);
        view->show();
        view->setMarkdownText(markdown);
        if (!QTest::qWaitFor([&view] { return !view->isPreparing(); }, 20000))
            return nullptr;
        view->document()->documentLayout()->documentSize(); // the whole layout
        view->grab();
        return view;
    }

private Q_SLOTS:
    void initTestCase() {
        m_picture = m_folder.filePath(QStringLiteral("picture.png"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_picture));
    }
    void init() {
        m_requested.clear();
        // Every resource a document asks for that it has no answer of its own for.
        QTextDocument::setDefaultResourceProvider([this](const QUrl& url) {
            m_requested << url;
            return QVariant();
        });
    }
    void cleanup() {
        QTextDocument::setDefaultResourceProvider({});
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // Pictures show their alternative text and are never asked for; HTML is shown as written.
    // ("%1" is a picture on the disk.)
    void nothingNamedIsLoaded_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("a local path") << "Before ![local](%1) after"
                                      << "Before local after";
        QTest::newRow("a file address") << "![file](file://%1)"
                                        << "file";
        QTest::newRow("a relative path") << "![cover](cover.png) and text"
                                         << "cover and text";
        QTest::newRow("a picture in a link") << "[![logo](%1)](https://x.example)"
                                             << "logo";
        QTest::newRow("an HTML picture") << "<img src=\"%1\"> text"
                                         << "<img src=\"%1\"> text";
        QTest::newRow("an HTML table") << "<table><tr><td>cell</td></tr></table>"
                                       << "<table><tr><td>cell</td></tr></table>";
        QTest::newRow("an HTML block") << "<div>\n<b>bold</b>\n</div>"
                                       << "<div>";
    }
    void nothingNamedIsLoaded() {
        QFETCH(QString, markdown);
        QFETCH(QString, shownText);
        markdown.replace(QStringLiteral("%1"), m_picture);
        shownText.replace(QStringLiteral("%1"), m_picture);
        const auto view = shown(markdown);
        QVERIFY(view);
        QVERIFY2(m_requested.isEmpty(),
                 qPrintable(QStringLiteral("asked for %1").arg(m_requested.value(0).toString())));
        const Contents contents = contentsOf(view->document());
        QCOMPARE(contents.pictures, 0);
        QCOMPARE(contents.tableCells, 0);
        QVERIFY2(view->toPlainText().contains(shownText), qPrintable(view->toPlainText()));
    }

    // A link's title, shown as its tooltip, is plain text.
    void aLinkTitleIsPlain() {
        const auto view =
            shown(QStringLiteral("[site](https://x.example \"<img src='%1'>title\")").arg(m_picture));
        QVERIFY(view);
        QTextCursor cursor(view->document());
        cursor.setPosition(1);
        const QString tip = cursor.charFormat().toolTip();
        QVERIFY(!tip.contains(QStringLiteral("<img")));
        QVERIFY(tip.contains(QStringLiteral("&lt;img")));
    }

    // A text past the bound is cut and says so in the language of the interface; the text
    // before the cut is all there.
    void aLongTextIsCutWithANote_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("note");
        QTest::newRow("English") << "en"
                                 << "The summary is too long to be shown in full: it stops here.";
        QTest::newRow("French")
            << "fr"
            << QStringLiteral("Le résumé est trop long pour être affiché en entier : il s'arrête ici.");
    }
    void aLongTextIsCutWithANote() {
        QFETCH(QString, language);
        QFETCH(QString, note);
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        const QString paragraph =
            QStringLiteral("Words of a paragraph. ").repeated(40) + QStringLiteral("\n\n");
        const auto view = shown(QStringLiteral("# Start\n\n") +
                                paragraph.repeated(MarkdownView::maxChars / paragraph.size() + 50));
        QVERIFY(view);
        const QString text = view->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Start")));
        QVERIFY(text.endsWith(note));
        QVERIFY(text.size() < MarkdownView::maxChars);
        QVERIFY(text.size() > MarkdownView::maxChars * 9 / 10);
        // A text within the bound has no note.
        const auto whole = shown(paragraph.repeated(10));
        QVERIFY(!whole->toPlainText().contains(note));
    }

    // A text past the character bound ends at the last line end before the bound: no line of it,
    // a table's row above all, is shown in part, and the note follows.
    void aCutTextEndsAtALineEnd_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("line"); // %1: the line's number
        QTest::newRow("lines of a paragraph")
            << QString() << QStringLiteral("Line %1 of the summary, in words.");
        QTest::newRow("rows of a table") << QStringLiteral("| a | b | c | d |\n|---|---|---|---|\n")
                                         << QStringLiteral("| r%1 | some | cell | text |");
    }
    void aCutTextEndsAtALineEnd() {
        QFETCH(QString, head);
        QFETCH(QString, line);
        QString markdown;
        // A first line whose length puts the bound inside a line, not at its end.
        for (int pad = 0; markdown.isEmpty() || markdown.at(MarkdownView::maxChars) == QLatin1Char('\n') ||
                          markdown.at(MarkdownView::maxChars - 1) == QLatin1Char('\n');
             ++pad) {
            markdown =
                QStringLiteral("Start") + QString(pad, QLatin1Char('x')) + QStringLiteral("\n\n") + head;
            for (int i = 0; markdown.size() <= MarkdownView::maxChars + 1000; ++i)
                markdown += line.arg(i) + QLatin1Char('\n');
        }
        const qsizetype lineEnd = markdown.lastIndexOf(QLatin1Char('\n'), MarkdownView::maxChars);
        const QString lastLine = markdown.left(lineEnd).section(QLatin1Char('\n'), -1);
        QVERIFY(lastLine.startsWith(line.section(QLatin1Char('%'), 0, 0)));
        QCOMPARE(MarkdownView::shownPart(markdown), markdown.left(lineEnd));

        const auto view = shown(markdown);
        QVERIFY(view);
        const QString note = QStringLiteral("The summary is too long to be shown in full: it stops here.");
        const QString text = view->toPlainText();
        QVERIFY(text.endsWith(note));
        const QString before = text.chopped(note.size()).trimmed();
        QVERIFY2(before.endsWith(lastLine), qPrintable(before.right(80)));
    }

    // The note under a cut text follows a change of the system's languages while it is shown, in
    // place: the reader's place in the text stays.
    void theCutNoteFollowsAChangeOfLanguage() {
        changeSystemLanguages({QStringLiteral("en-US")});
        const auto restore = qScopeGuard([] { changeSystemLanguages({}); });
        const QString paragraph =
            QStringLiteral("Words of a paragraph. ").repeated(40) + QStringLiteral("\n\n");
        const auto view = shown(paragraph.repeated(MarkdownView::maxChars / paragraph.size() + 50));
        QVERIFY(view);
        const QString english = QStringLiteral("The summary is too long to be shown in full: it stops here.");
        const QString french =
            QStringLiteral("Le résumé est trop long pour être affiché en entier : il s'arrête ici.");
        QVERIFY(view->toPlainText().endsWith(english));
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        const QString before = view->toPlainText().chopped(english.size());

        changeSystemLanguages({QStringLiteral("fr-FR")});
        QVERIFY2(view->toPlainText().endsWith(french), qPrintable(view->toPlainText().right(80)));
        QCOMPARE(view->toPlainText().chopped(french.size()), before);
        QCOMPARE(bar->value(), place);
        QVERIFY(view->document()->lastBlock().begin().fragment().charFormat().fontItalic());

        changeSystemLanguages({QStringLiteral("en-GB")});
        QVERIFY(view->toPlainText().endsWith(english));
    }

    // Tables keep a bounded number of cells in all; a table past the bound is shown as lines of
    // text, none of it lost.
    void tablesAreBounded() {
        const auto small = shown(tableOf(20) + QStringLiteral("\n") + tableOf(20));
        QVERIFY(small);
        QCOMPARE(contentsOf(small->document()).tableCells, 2 * 21 * 4);

        const auto large =
            shown(tableOf(20) + QStringLiteral("\nBetween.\n\n") + tableOf(200) + QStringLiteral("\nAfter."));
        QVERIFY(large);
        QCOMPARE(contentsOf(large->document()).tableCells, 21 * 4);
        const QString text = large->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Between.")));
        QVERIFY(text.contains(QStringLiteral("r0 | x | y | z")));
        QVERIFY(text.contains(QStringLiteral("r199 | x | y | z")));
        QVERIFY(text.endsWith(QStringLiteral("After.")));
    }

    // A table too large to lay out as one shows each row as a line of its own, every row in one
    // form, "| a | b |", whichever bound it passed (its cells, its paragraph's length, the lines)
    // and whether or not its rows were written with pipes at their ends.
    void aLargeTableShowsItsRowsInOneForm_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<int>("rows");
        QTest::newRow("past the bound of cells") << tableOf(200) << 200;
        QTest::newRow("past the bounds of a paragraph and of lines") << tableOf(2500) << 2500;
        QString bare = QStringLiteral("a | b | c | d\n---|---|---|---\n");
        for (int row = 0; row < 2500; ++row)
            bare += QStringLiteral("r%1 | x | y | z\n").arg(row);
        QTest::newRow("rows without pipes at their ends") << bare << 2500;
    }
    void aLargeTableShowsItsRowsInOneForm() {
        QFETCH(QString, markdown);
        QFETCH(int, rows);
        const auto view = shown(markdown);
        QVERIFY(view);
        static const QRegularExpression row(QStringLiteral("^\\| r(\\d+) \\| x \\| y \\| z \\|$"));
        QList<int> found;
        for (const QString& line : view->toPlainText().split(QLatin1Char('\n'))) {
            if (!line.contains(QStringLiteral(" x ")))
                continue;
            const QRegularExpressionMatch match = row.match(line.trimmed());
            QVERIFY2(match.hasMatch(), qPrintable(line.left(120)));
            found << match.captured(1).toInt();
        }
        QCOMPARE(found.size(), rows);
        for (int i = 0; i < rows; ++i)
            QCOMPARE(found.at(i), i);
    }

    // However the text runs (one endless line, a paragraph of many short lines, a long code
    // line, thousands of list items), no block of the document is longer than a paragraph's
    // bound, the blocks are bounded in number, and every word stays.
    void longRunsAreBrokenUp_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("word");
        QTest::newRow("one line") << QStringLiteral("word ").repeated(20000) << "word";
        QTest::newRow("short lines") << QStringLiteral("plain words x y\n").repeated(3000) << "plain";
        QTest::newRow("a long code line")
            << QStringLiteral("```\n") + QStringLiteral("code ").repeated(5000) + QStringLiteral("\n```\n")
            << "code";
        QTest::newRow("a table row") << QStringLiteral("| a |\n|---|\n| ") +
                                            QStringLiteral("cell ").repeated(5000) + QStringLiteral("|\n")
                                     << "cell";
        QTest::newRow("list items") << QStringLiteral("- item\n").repeated(10000) << "item";
        QTest::newRow("code lines") << QStringLiteral("```\n") + QStringLiteral("code\n").repeated(10000)
                                    << "code";
    }
    void longRunsAreBrokenUp() {
        QFETCH(QString, markdown);
        QFETCH(QString, word);
        const auto view = shown(markdown);
        QVERIFY(view);
        const Contents contents = contentsOf(view->document());
        QVERIFY(contents.longestBlock <= MarkdownShaping::maxParagraphChars + 1);
        QVERIFY2(view->document()->blockCount() <= MarkdownShaping::maxLines + 64,
                 qPrintable(QString::number(view->document()->blockCount())));
        QCOMPARE(view->toPlainText().count(word), markdown.count(word));
    }

    // Past a bound each line of the source that is a line of its own stays one (a table's rows, a
    // list's items, a code block's lines): the text goes on in new paragraphs cut at line ends,
    // never joined into running text, and the bounds of the blocks hold.
    void pastABoundEachLineStaysALine_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<int>("lines"); // the source lines marked "<r…>"
        QString table = QStringLiteral("| a | b | c | d |\n|---|---|---|---|\n");
        for (int row = 0; row < 700; ++row)
            table += QStringLiteral("| <r%1> | some | cell | text |\n").arg(row);
        QTest::newRow("a table past the paragraph's bound") << table << 700;
        QString items;
        for (int row = 0; row < 2600; ++row)
            items += QStringLiteral("- item <r%1>\n").arg(row);
        QTest::newRow("list items past the bound of lines") << items << 2600;
        QString code = QStringLiteral("```\n");
        for (int row = 0; row < 2600; ++row)
            code += QStringLiteral("  code <r%1>;\n").arg(row);
        QTest::newRow("code lines past the bound of lines") << code + QStringLiteral("```\n") << 2600;
        QString across;
        for (int row = 0; row < 1990; ++row)
            across += QStringLiteral("- item <r%1>\n").arg(row);
        across += QStringLiteral("\n| a | b |\n|---|---|\n");
        for (int row = 1990; row < 2100; ++row)
            across += QStringLiteral("| <r%1> | # not a heading |\n").arg(row);
        QTest::newRow("a table across the bound of lines") << across << 2100;
    }
    void pastABoundEachLineStaysALine() {
        QFETCH(QString, markdown);
        QFETCH(int, lines);
        const auto view = shown(markdown);
        QVERIFY(view);
        static const QRegularExpression mark(QStringLiteral("<r(\\d+)>"));
        QList<int> found;
        const QStringList shownLines = view->toPlainText().split(QLatin1Char('\n'));
        for (const QString& line : shownLines) {
            QList<int> marks;
            for (auto it = mark.globalMatch(line); it.hasNext();)
                marks << it.next().captured(1).toInt();
            QVERIFY2(marks.size() <= 1, qPrintable(QStringLiteral("lines run together: ") + line.left(120)));
            // The marks that would open blocks are escaped, not shown with their escapes.
            QVERIFY2(!line.trimmed().startsWith(QLatin1Char('\\')), qPrintable(line.left(120)));
            found << marks;
        }
        QCOMPARE(found.size(), lines);
        for (int row = 0; row < lines; ++row)
            QCOMPARE(found.at(row), row);
        const Contents contents = contentsOf(view->document());
        QVERIFY(contents.longestBlock <= MarkdownShaping::maxParagraphChars + 1);
        QVERIFY2(view->document()->blockCount() <= MarkdownShaping::maxLines + 64,
                 qPrintable(QString::number(view->document()->blockCount())));
    }

    // Formatting is kept up to a bound of runs in all; past it a paragraph is in one format, with
    // all its words.
    void formattingIsBounded() {
        const auto view = shown(
            (QStringLiteral("*a* **b** `c` [d](https://x.example) ").repeated(100) + QStringLiteral("\n\n"))
                .repeated(30));
        QVERIFY(view);
        const Contents contents = contentsOf(view->document());
        QVERIFY2(contents.formatRuns <= MarkdownView::maxFormatRuns + view->document()->blockCount() + 1000,
                 qPrintable(QString::number(contents.formatRuns)));
        QCOMPARE(view->toPlainText().count(QLatin1Char('d')), 100 * 30);
    }

    // Ordinary Markdown passes the shaping unchanged.
    void ordinaryTextIsUnchanged() {
        const QString markdown = QStringLiteral("# Title\n\nA paragraph\nover two lines.\n\n- one\n- two\n\n"
                                                "| a | b |\n|---|---|\n| 1 | 2 |\n\n```\ncode\n```\n");
        QCOMPARE(MarkdownShaping::shaped(markdown), markdown);
    }
};

TDL_TEST_MAIN(MarkdownViewTest)
#include "tst_MarkdownView.moc"
