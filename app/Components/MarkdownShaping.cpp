#include "MarkdownShaping.h"

#include <QStringList>

namespace {
// The fence that opens a fenced code block ("```" or "~~~", three or more, indented by at most
// three spaces): its character and length, or a length of 0.
struct Fence {
    QChar mark;
    qsizetype length = 0;
};

Fence fenceOf(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i] == QLatin1Char(' '))
        ++i;
    if (i >= line.size() || (line[i] != QLatin1Char('`') && line[i] != QLatin1Char('~')))
        return {};
    const QChar mark = line[i];
    qsizetype end = i;
    while (end < line.size() && line[end] == mark)
        ++end;
    if (end - i < 3)
        return {};
    // A backtick fence's info string holds no backtick.
    if (mark == QLatin1Char('`') && line.indexOf(mark, end) >= 0)
        return {};
    return {mark, end - i};
}

bool closes(const QString& line, const Fence& open) {
    const Fence fence = fenceOf(line);
    if (fence.length < open.length || fence.mark != open.mark)
        return false;
    // Nothing but spaces after the closing fence.
    return line.trimmed().size() == fence.length;
}

// A line cut into pieces of at most maxLineChars, at the last space where there is one in the
// second half of the piece, never inside a surrogate pair.
QStringList piecesOf(const QString& line) {
    QStringList pieces;
    qsizetype from = 0;
    while (line.size() - from > MarkdownShaping::maxLineChars) {
        qsizetype cut = from + MarkdownShaping::maxLineChars;
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '), cut - 1);
        if (space > from + MarkdownShaping::maxLineChars / 2)
            cut = space + 1;
        else if (line[cut - 1].isHighSurrogate())
            --cut;
        pieces << line.mid(from, cut - from);
        from = cut;
    }
    pieces << line.mid(from);
    return pieces;
}
} // namespace

QString MarkdownShaping::shaped(const QString& markdown) {
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    QString out;
    out.reserve(markdown.size() + markdown.size() / 16);
    Fence fence;
    qsizetype run = 0;     // characters of the paragraph so far
    qsizetype written = 0; // lines written that are not blank
    qsizetype i = 0;
    for (; i < lines.size() && written < maxLines; ++i) {
        const QString& line = lines[i];
        if (i > 0)
            out += QLatin1Char('\n');
        if (fence.length > 0) {
            if (closes(line, fence))
                fence = {};
            // A code line is a line of its own in the document.
            const QStringList pieces = piecesOf(line);
            out += pieces.join(QLatin1Char('\n'));
            written += pieces.size();
            continue;
        }
        if (const Fence opening = fenceOf(line); opening.length > 0) {
            fence = opening;
            run = 0;
            out += line;
            ++written;
            continue;
        }
        if (line.trimmed().isEmpty()) {
            run = 0;
            out += line;
            continue;
        }
        const QStringList pieces = piecesOf(line);
        if (run > 0 && (pieces.size() > 1 || run + line.size() > maxParagraphChars)) {
            out += QLatin1Char('\n'); // a blank line before it: the paragraph goes on in another
            run = 0;
        }
        out += pieces.join(QStringLiteral("\n\n"));
        written += pieces.size();
        run = pieces.size() > 1 ? pieces.constLast().size() + 1 : run + line.size() + 1;
    }
    if (i < lines.size()) {
        // The rest is one text, in paragraphs of maxLineChars: each line would be a block of its
        // own, and the time of the layout grows with their number.
        if (fence.length > 0)
            out += QLatin1Char('\n') + QString(fence.mark).repeated(fence.length);
        out += QStringLiteral("\n\n") +
               piecesOf(lines.mid(i).join(QLatin1Char(' '))).join(QStringLiteral("\n\n"));
    }
    return out;
}
