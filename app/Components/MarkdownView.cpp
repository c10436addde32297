#include "MarkdownView.h"

#include "Components/Styles.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
MarkdownView::UrlOpener& opener() {
    static MarkdownView::UrlOpener current;
    return current;
}

const QColor kViolet(0xFF7C4DFF);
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

void MarkdownView::setMarkdownText(const QString& markdown) {
    document()->setMarkdown(markdown);
    style(palette().color(QPalette::Base).lightness() < 128);
    // The text went in ahead of the view's own cursor, which the view keeps in sight: back to the
    // start, or a long text opens at its end.
    moveCursor(QTextCursor::Start);
}

void MarkdownView::style(bool) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QColor text = palette().color(QPalette::WindowText);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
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
                format.setForeground(level == 1 ? text : QColor(Styles::accent));
            } else {
                format.setProperty(QTextFormat::FontPixelSize, 18);
                format.setForeground(quote ? QColor(Qt::gray) : text);
                if (quote)
                    format.setFontItalic(true);
                if (format.fontWeight() > QFont::Normal)
                    format.setFontWeight(QFont::DemiBold);
            }
            if (code) {
                format.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
                format.setProperty(QTextFormat::FontPixelSize, 16);
                format.setBackground(QColor(128, 128, 128, 40));
            }
            if (format.isAnchor()) {
                format.setForeground(kViolet);
                format.setFontUnderline(true);
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}
