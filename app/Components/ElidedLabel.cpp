#include "ElidedLabel.h"

#include "Utils/TextUtils.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent), m_fullText(TextUtils::bounded(text, TextUtils::longTextChars)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The text is cut to the width inside the label's frame and padding: an indent (a label with
    // a frame, as a style sheet's padding makes it, has one by default) would push its end onto a
    // line that is not shown.
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMinimumWidth(1);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
    relayout();
}

void ElidedLabel::setFullText(const QString& text) {
    m_fullText = TextUtils::bounded(text, TextUtils::longTextChars);
    relayout();
}

void ElidedLabel::setHeightIsShare(bool share) {
    m_heightIsShare = share;
    updateGeometry();
}

void ElidedLabel::setMaxLines(int lines) {
    m_maxLines = qMax(1, lines);
    relayout();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    relayout();
}

void ElidedLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (m_textPending)
        relayout();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A style sheet may change the padding around the text as well as the font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

QString ElidedLabel::shownText(int maxLines, int lineWidth) const {
    const QFontMetrics metrics(font());
    QTextLayout layout(m_fullText, font());
    // A word longer than the line is broken inside it rather than running past the label.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    int lines = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        ++lines;
        const QString part = m_fullText.mid(line.textStart(), line.textLength());
        if (lines == maxLines && line.textStart() + line.textLength() < m_fullText.size()) {
            shown +=
                metrics.elidedText(m_fullText.mid(line.textStart()).simplified(), Qt::ElideRight, lineWidth);
            break;
        }
        shown += part;
        // The label itself breaks only between words: a break inside a word is written out.
        const qsizetype end = line.textStart() + line.textLength();
        if (end < m_fullText.size() && !part.isEmpty() && !part.back().isSpace() &&
            !m_fullText.at(end).isSpace())
            shown += QLatin1Char('\n');
    }
    layout.endLayout();
    return shown;
}

int ElidedLabel::drawnHeight(const QString& text, int lineWidth) const {
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, lineWidth, 1 << 20), Qt::TextWordWrap, text)
        .height();
}

int ElidedLabel::heightForWidth(int width) const {
    // Not laid out yet, its text waits for the size the layout gives it; a label whose height is
    // its layout's share is cut to that height, so it asks for no more than it shows.
    if (m_textPending || m_heightIsShare)
        return QLabel::heightForWidth(width);
    // The label's frame, margins and padding around its text's box.
    const QRect box = contentsRect();
    const int lineWidth = qMax(1, width - (this->width() - box.width()));
    return drawnHeight(shownText(m_maxLines, lineWidth), lineWidth) + height() - box.height();
}

void ElidedLabel::relayout() {
    // The text's own box: a style sheet's padding takes its share of the label.
    const QRect box = contentsRect();
    const int lineWidth = qMax(1, box.width());
    // As high as its lines, whatever they hold.
    const auto holdAllLines = [&] {
        setMaximumHeight(
            drawnHeight(QStringList(m_maxLines, QStringLiteral("X")).join(QLatin1Char('\n')), lineWidth) +
            height() - box.height() + 2);
    };
    // In a layout, the text is laid out once the layout has given the label its size (or the
    // label is shown): a card sets the fonts and line counts of its labels before that, and each
    // layout of a long text at a width it never has costs as much as the real one. A label
    // outside a layout is sized to its text when shown, so its text is laid out at once.
    m_textPending =
        !testAttribute(Qt::WA_Resized) && !isVisible() && parentWidget() && parentWidget()->layout();
    if (m_textPending) {
        holdAllLines();
        return;
    }
    int maxLines = m_maxLines;
    QString shown = shownText(maxLines, lineWidth);
    // A layout that gives the label less height than its lines need would cut the last line in
    // half: the ellipsis then comes on the last line that fits whole. (A label not laid out yet
    // keeps all its lines.)
    while (maxLines > 1 && box.height() >= fontMetrics().height() &&
           drawnHeight(shown, lineWidth) > box.height())
        shown = shownText(--maxLines, lineWidth);
    setText(shown);
    holdAllLines();
}
