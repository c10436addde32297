#include "MarkdownShaping.h"

#include <QRegularExpression>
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

// A table's delimiter row ("|---|:-:|"): dashes and colons between pipes, at least one pipe.
bool isDelimiterRow(const QString& line) {
    static const QRegularExpression row(
        QStringLiteral("^\\s*\\|?\\s*:?-+:?\\s*(\\|\\s*:?-+:?\\s*)*\\|?\\s*$"));
    return line.contains(QLatin1Char('|')) && row.match(line).hasMatch();
}

// A table's row written "| a | b |", as a table too large to lay out shows its rows, whether or
// not the source closed it with pipes at its ends. A line without a pipe is left as it is.
QString tableRowLine(const QString& line) {
    QStringList cells;
    QString cell;
    bool pipe = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            cell += c;
            cell += line[++i];
        } else if (c == QLatin1Char('|')) {
            cells << cell.trimmed();
            cell.clear();
            pipe = true;
        } else {
            cell += c;
        }
    }
    if (!pipe)
        return line;
    cells << cell.trimmed();
    // Blank ends are the pipes that open and close the row.
    if (cells.size() > 1 && cells.constFirst().isEmpty())
        cells.removeFirst();
    if (cells.size() > 1 && cells.constLast().isEmpty())
        cells.removeLast();
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

// Lines written as lines of their own, in paragraphs of at most maxLineChars: each line after the
// first of a paragraph begins with a line separator, which the document keeps as a line break
// inside the paragraph's one block, and which no block of Markdown can begin with. The first line
// of a paragraph has its indentation dropped and a mark that would open a block (a heading, a
// list, a quote, a fence, a table's row …) escaped.
class LineRun {
public:
    explicit LineRun(QString& out) : m_out(out) {}

    // Appends a source line; `out` ends where the line begins (after a line feed, or at the start).
    void append(const QString& line) {
        const QStringList pieces = piecesOf(line);
        for (qsizetype k = 0; k < pieces.size(); ++k) {
            if (k > 0)
                m_out += QLatin1Char('\n');
            QString piece = pieces[k];
            // Trailing blanks or a trailing backslash would end the line with a hard break, which
            // the document makes a block of its own.
            while (!piece.isEmpty() &&
                   (piece.back() == QLatin1Char(' ') || piece.back() == QLatin1Char('\t') ||
                    piece.back() == QLatin1Char('\r')))
                piece.chop(1);
            if (piece.endsWith(QLatin1Char('\\')))
                piece += QLatin1Char(' ');
            if (m_chars > 0 && m_chars + piece.size() + 1 <= MarkdownShaping::maxLineChars) {
                m_out += QChar(QChar::LineSeparator) + piece;
                m_chars += piece.size() + 1;
                continue;
            }
            if (m_chars > 0)
                m_out += QLatin1Char('\n'); // a blank line: the next paragraph
            const QString first = opening(piece);
            m_out += first;
            m_chars = first.size() + 1;
        }
    }
    // The paragraph ends (a blank line follows).
    void end() { m_chars = 0; }

private:
    static QString opening(const QString& line) {
        qsizetype at = 0;
        while (at < line.size() && (line[at] == QLatin1Char(' ') || line[at] == QLatin1Char('\t')))
            ++at;
        QString text = line.mid(at);
        if (text.isEmpty())
            return QString(QChar(QChar::Nbsp)); // an empty line that keeps its place
        qsizetype mark = 0;
        while (mark < text.size() && mark < 9 && text[mark].isDigit() && text[mark].unicode() < 0x80)
            ++mark;
        if (mark > 0 &&
            (mark >= text.size() || (text[mark] != QLatin1Char('.') && text[mark] != QLatin1Char(')'))))
            return text; // a number, not a list's
        const QChar c = text[mark];
        if (c.unicode() < 0x80 && (c.isPunct() || c.isSymbol()))
            text.insert(mark, QLatin1Char('\\'));
        return text;
    }

    QString& m_out;
    qsizetype m_chars = 0; // characters of the open paragraph; 0 when none is open
};
} // namespace

QString MarkdownShaping::shaped(const QString& markdown) {
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    QString out;
    out.reserve(markdown.size() + markdown.size() / 16);
    Fence fence;
    qsizetype run = 0;      // characters of the paragraph so far
    qsizetype written = 0;  // lines written that are not blank
    bool headerRow = false; // the line before may be a table's header
    bool inTable = false;
    bool tableAsLines = false; // a table past its bound goes on as lines of their own
    LineRun lineRun(out);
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
            headerRow = inTable = tableAsLines = false;
            out += line;
            ++written;
            continue;
        }
        if (line.trimmed().isEmpty()) {
            run = 0;
            headerRow = inTable = tableAsLines = false;
            lineRun.end();
            out += line;
            continue;
        }
        if (tableAsLines) {
            const QString row = tableRowLine(line);
            lineRun.append(row);
            written += piecesOf(row).size();
            continue;
        }
        if (run > 0 && headerRow && isDelimiterRow(line))
            inTable = true;
        headerRow = run == 0 && line.contains(QLatin1Char('|'));
        const QStringList pieces = piecesOf(line);
        if (run > 0 && (pieces.size() > 1 || run + line.size() > maxParagraphChars)) {
            out += QLatin1Char('\n'); // a blank line before it: the paragraph goes on in another
            run = 0;
            if (inTable) {
                // Its rows go on as lines, each on its own, rather than run together.
                tableAsLines = true;
                lineRun.end();
                const QString row = tableRowLine(line);
                lineRun.append(row);
                written += piecesOf(row).size();
                continue;
            }
        }
        out += pieces.join(QStringLiteral("\n\n"));
        written += pieces.size();
        run = pieces.size() > 1 ? pieces.constLast().size() + 1 : run + line.size() + 1;
    }
    if (i < lines.size()) {
        // The rest goes on as lines, each on its own, in paragraphs of maxLineChars: a line of
        // Markdown may be a block of its own, and the time of the layout grows with their number.
        if (fence.length > 0)
            out += QLatin1Char('\n') + QString(fence.mark).repeated(fence.length);
        out += QStringLiteral("\n\n");
        lineRun.end();
        // A table that runs on keeps its rows' form up to its end.
        bool tableRows = inTable || tableAsLines;
        for (qsizetype first = i; i < lines.size(); ++i) {
            if (i > first)
                out += QLatin1Char('\n');
            if (lines[i].trimmed().isEmpty())
                tableRows = false;
            lineRun.append(tableRows ? tableRowLine(lines[i]) : lines[i]);
        }
    }
    return out;
}
