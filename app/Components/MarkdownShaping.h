#pragma once

#include <QString>

// Markdown reshaped so that each piece that is parsed and laid out as a whole stays small,
// whatever the text: laying out a paragraph or a table costs more than its length (a paragraph
// of a few hundred kilobytes, or a table of thousands of rows, takes seconds), and neither can
// be laid out in parts. Ordinary text passes unchanged; beyond the bounds:
// - a line longer than maxLineChars is broken into paragraphs (into lines inside a code block);
// - once a paragraph (or a table, or an indented code block) has run past maxParagraphChars,
//   each of its further lines starts a paragraph of its own.
// Nothing is dropped. (What a table may cost once parsed is bounded on the parsed document.)
class MarkdownShaping {
public:
    static constexpr qsizetype maxLineChars = 4000;
    static constexpr qsizetype maxParagraphChars = 8000;

    static QString shaped(const QString& markdown);
};
