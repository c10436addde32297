#include "ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), m_fullText(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMinimumWidth(1);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
    relayout();
}

void ElidedLabel::setFullText(const QString& text) {
    m_fullText = text;
    relayout();
}

void ElidedLabel::setMaxLines(int lines) {
    m_maxLines = qMax(1, lines);
    relayout();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    relayout();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

void ElidedLabel::relayout() {
    const int lineWidth = qMax(1, width());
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
        if (lines == m_maxLines && line.textStart() + line.textLength() < m_fullText.size()) {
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
    setText(shown);
    setMaximumHeight(metrics.lineSpacing() * m_maxLines + 2);
}
