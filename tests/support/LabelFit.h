#pragma once

#include <QLabel>
#include <QString>

// Whether a word-wrapped label shows all of its text: empty when no line is wider or lower than
// the label, otherwise the size the text takes against the label's own.
inline QString labelOverflow(const QLabel* label) {
    const QRect drawn = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                          Qt::TextWordWrap, label->text());
    if (drawn.width() <= label->width() && drawn.height() <= label->height())
        return {};
    return QStringLiteral("%1x%2 in %3x%4")
        .arg(drawn.width())
        .arg(drawn.height())
        .arg(label->width())
        .arg(label->height());
}

// The number of lines a word-wrapped label draws its text in.
inline int shownLineCount(const QLabel* label) {
    const QFontMetrics metrics = label->fontMetrics();
    const int height =
        metrics
            .boundingRect(QRect(0, 0, label->contentsRect().width(), 100000), Qt::TextWordWrap, label->text())
            .height();
    return qRound(qreal(height) / metrics.lineSpacing());
}

// Texts that a book card's labels must cut: a title of more than two lines, a long description.
template <typename Fields> void setLongCardTexts(Fields& fields) {
    fields.bookId = QStringLiteral("900");
    fields.bookTitle = QStringLiteral("A title long enough to take two lines ").repeated(4);
    fields.authorName = QStringLiteral("Author");
    fields.descriptions = QStringLiteral("A description that goes on. ").repeated(60);
}

// The start of the first label's text that is not as expected: laid out (some text shown) or
// still waiting for its size (none shown). Empty when every label is as expected.
template <typename Label> QString labelNotAsExpected(const QList<Label*>& labels, bool laidOut) {
    for (const Label* label : labels)
        if (label->text().isEmpty() == laidOut)
            return label->fullText().left(20);
    return {};
}
