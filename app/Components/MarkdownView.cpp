#include "MarkdownView.h"

#include "Components/MarkdownShaping.h"
#include "Components/PlainToolTip.h"
#include "Components/Styles.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QThreadPool>

#include <vector>

namespace {
MarkdownView::UrlOpener& opener() {
    static MarkdownView::UrlOpener current;
    return current;
}

const QColor kViolet(0xFF7C4DFF);

// A document that loads nothing a text names: a picture stays an empty one (a null picture would
// send the layout to the file of that name), any other resource empty.
class SealedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type == ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QByteArray("");
    }
};

// What the worker needs of the view, taken on the UI thread.
struct Look {
    QFont font;
    QFont fixedFont;
    QColor text;
    QString note; // the note after a cut text; empty when nothing was cut
};

void collectTables(QTextFrame* frame, std::vector<QPointer<QTextTable>>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.emplace_back(table);
        collectTables(child, tables);
    }
}

// Tables that would take the document past maxTableCells cells become lines of text, one per
// row, written "| a | b |" as the rows of a table too long to parse as one (see MarkdownShaping):
// a table is laid out as a whole, and its cost grows fast.
void flattenTables(QTextDocument* document) {
    std::vector<QPointer<QTextTable>> tables;
    collectTables(document->rootFrame(), tables);
    int budget = MarkdownView::maxTableCells;
    for (const QPointer<QTextTable>& table : tables) {
        if (!table)
            continue;
        const int cells = table->rows() * table->columns();
        if (cells <= budget) {
            budget -= cells;
            continue;
        }
        QStringList rows;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList texts;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor range = cell.firstCursorPosition();
                range.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                texts << range.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(' '));
            }
            rows << QStringLiteral("| ") + texts.join(QStringLiteral(" | ")) + QStringLiteral(" |");
        }
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.setPosition(table->firstPosition() - 1);
        cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        for (const QString& row : rows) {
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(row, QTextCharFormat());
        }
        cursor.endEditBlock();
    }
}

// A picture is shown as its alternative text.
void replacePictures(QTextDocument* document) {
    struct Picture {
        int position;
        QString alternative;
        QTextCharFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            QTextCharFormat plain = fragment.charFormat();
            plain.setObjectType(QTextFormat::NoObject);
            plain.clearProperty(QTextFormat::ImageName);
            for (int i = 0; i < fragment.length(); ++i)
                pictures.push_back({fragment.position() + i, image.stringProperty(QTextFormat::ImageAltText),
                                    QTextCharFormat(plain)});
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(it->alternative, it->format);
    }
    cursor.endEditBlock();
}

void style(QTextDocument* document, const Look& look) {
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        const int level = blockFormat.headingLevel();
        const bool quote = blockFormat.hasProperty(QTextFormat::BlockQuoteLevel) &&
                           blockFormat.property(QTextFormat::BlockQuoteLevel).toInt() > 0;
        if (level == 0) {
            blockFormat.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(blockFormat);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            const bool code = format.fontFixedPitch() ||
                              format.fontFamilies().toStringList().contains(QStringLiteral("monospace"));
            if (level >= 1 && level <= 3) {
                format.setProperty(QTextFormat::FontPixelSize, level == 1 ? 30 : level == 2 ? 24 : 20);
                format.setFontWeight(QFont::Bold);
                format.setForeground(level == 1 ? look.text : QColor(Styles::accent));
            } else {
                format.setProperty(QTextFormat::FontPixelSize, 18);
                format.setForeground(quote ? QColor(Qt::gray) : look.text);
                if (quote)
                    format.setFontItalic(true);
                if (format.fontWeight() > QFont::Normal)
                    format.setFontWeight(QFont::DemiBold);
            }
            if (code) {
                format.setFont(look.fixedFont);
                format.setProperty(QTextFormat::FontPixelSize, 16);
                format.setBackground(QColor(128, 128, 128, 40));
            }
            if (format.isAnchor()) {
                format.setForeground(kViolet);
                format.setFontUnderline(true);
            }
            // A link's title is shown as written, never read as markup.
            if (format.hasProperty(QTextFormat::TextToolTip))
                format.setToolTip(PlainToolTip::of(format.toolTip()));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

// Past maxFormatRuns runs of formatting in all, a block is shown in one format, that of its
// start: each run is laid out by itself, and the layout's time grows with their number.
void boundFormatRuns(QTextDocument* document) {
    int runs = 0;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int blockRuns = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++blockRuns;
        runs += blockRuns;
        if (runs <= MarkdownView::maxFormatRuns || blockRuns <= 1)
            continue;
        QTextCharFormat format = block.begin().fragment().charFormat();
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::TextToolTip);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

void appendNote(QTextDocument* document, const Look& look) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setTopMargin(24);
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, 18);
    format.setFontItalic(true);
    format.setForeground(QColor(Qt::gray));
    cursor.insertBlock(block, format);
    cursor.insertText(look.note, format);
}

// Runs on a worker thread: the whole document, handed over to the thread of `home`.
QTextDocument* prepare(const QString& markdown, const Look& look, QThread* home) {
    auto* document = new SealedDocument();
    document->setDefaultFont(look.font);
    document->setMarkdown(MarkdownShaping::shaped(markdown),
                          QTextDocument::MarkdownFeatures(QTextDocument::MarkdownNoHTML |
                                                          QTextDocument::MarkdownDialectGitHub));
    flattenTables(document);
    replacePictures(document);
    style(document, look);
    boundFormatRuns(document);
    if (!look.note.isEmpty())
        appendNote(document, look);
    // The layout object reads the whole text when it is made: made here, with no page to lay out
    // on yet; the view lays the text out at its width.
    document->setPageSize(QSizeF());
    document->documentLayout();
    document->moveToThread(home);
    return document;
}
} // namespace

MarkdownView::MarkdownView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("MarkdownView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    verticalScrollBar()->setStyleSheet(Styles::orangeScrollBar());
    connect(this, &QTextBrowser::anchorClicked, this, &MarkdownView::activateLink);
}

MarkdownView::~MarkdownView() = default;

void MarkdownView::setUrlOpener(UrlOpener next) {
    opener() = std::move(next);
}

bool MarkdownView::isOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void MarkdownView::activateLink(const QUrl& url) {
    const QString destination = url.toString();
    if (destination.isEmpty())
        return;
    const bool opened = isOpenable(url) && (opener() ? opener()(url) : QDesktopServices::openUrl(url));
    if (!opened)
        Q_EMIT message(QStringLiteral("Could not launch ") + destination);
}

QString MarkdownView::shownPart(const QString& markdown) {
    if (markdown.size() <= maxChars)
        return markdown;
    // Cut at the last line end within the bound, so that no line (a table's row, a heading, a
    // link) is shown in part. A line that runs across the bound from further back than a line is
    // shown whole is shown broken into pieces anyway: it is cut at the bound.
    const qsizetype lineEnd = markdown.lastIndexOf(QLatin1Char('\n'), maxChars);
    if (lineEnd <= 0 || lineEnd < maxChars - MarkdownShaping::maxLineChars)
        return TextUtils::bounded(markdown, maxChars);
    QString shown = markdown.left(lineEnd);
    if (shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    return shown;
}

void MarkdownView::setMarkdownText(const QString& markdown) {
    const int generation = ++m_generation;
    m_preparing = true;
    Look look;
    look.font = font();
    look.fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    look.text = palette().color(QPalette::WindowText);
    const QString shown = shownPart(markdown);
    m_cutPending = shown.size() != markdown.size();
    if (m_cutPending)
        look.note = HomeTexts::summaryCut.text(this);
    QPointer<MarkdownView> self(this);
    QThread* home = thread();
    QThreadPool::globalInstance()->start([self, shown, look, home, generation] {
        QTextDocument* document = prepare(shown, look, home);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, document, generation] {
                if (self)
                    self->showPrepared(document, generation);
                else
                    delete document;
            },
            Qt::QueuedConnection);
    });
}

void MarkdownView::showPrepared(QTextDocument* document, int generation) {
    if (generation != m_generation) {
        delete document; // a later text is on its way
        return;
    }
    document->setParent(this);
    QTextDocument* previous = m_document;
    m_document = document;
    setDocument(document);
    delete previous;
    m_cut = m_cutPending;
    pickCutNote(); // the language may have changed while the text was prepared
    // The text went in ahead of the view's own cursor, which the view keeps in sight: back to the
    // start, or a long text opens at its end.
    moveCursor(QTextCursor::Start);
    m_preparing = false;
    Q_EMIT ready();
}

void MarkdownView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        pickCutNote();
}

void MarkdownView::pickCutNote() {
    if (!m_cut || !m_document)
        return;
    const QString note = HomeTexts::summaryCut.text(this);
    const QTextBlock last = m_document->lastBlock();
    if (last.text() == note)
        return;
    // Replaced in place: the reader's place in the text stays where it is.
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(note, last.begin().fragment().charFormat());
}
