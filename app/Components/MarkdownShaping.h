#pragma once

#include <QString>

// Markdown reshaped so that it parses in time linear in its length and lays out in bounded time,
// whatever the text: the parser's time grows with the square of a paragraph's length, and the
// layout's with the number of lines. Ordinary text passes unchanged; beyond the bounds:
// - a line longer than maxLineChars is broken into paragraphs (into lines inside a code block);
// - a paragraph (or an indented code block) goes on in another paragraph once it has run past
//   maxParagraphChars; a table goes on as lines of text, a row to a line, written "| a | b |";
// - past maxLines lines, the rest goes on as lines of text, each source line on a line of its
//   own, in paragraphs of maxLineChars.
// Nothing is dropped, and a line is cut only where it is longer than maxLineChars. (What tables and
// formatting may cost is bounded on the parsed document.)
class MarkdownShaping {
public:
    static constexpr qsizetype maxLineChars = 4000;
    static constexpr qsizetype maxParagraphChars = 8000;
    static constexpr qsizetype maxLines = 2000;

    static QString shaped(const QString& markdown);
};
