#pragma once

#include <QString>

// Text clean-up for catalogue records (titles, author names, descriptions) that may hold HTML.
class TextUtils {
public:
    // cleanText reads at most this much of a text (in UTF-8), as much as a sign-in page may hold;
    // the rest is left out.
    static constexpr qsizetype maxInputBytes = 256 * 1024;

    // Plain, single-line, printable text: the HTML's text content with character references
    // decoded, a space where block elements and line breaks separated the text, the
    // "#<digits>'<lower-case letters>" artefacts removed, control and invisible characters
    // dropped (letters of every script kept), whitespace runs collapsed to one space, trimmed.
    // Its time is linear in the length of the text, whatever the markup.
    static QString cleanText(const QString& text);
    // The text with a zero-width space before each character, so that a word-wrapped label may
    // break a line anywhere in it (an e-mail address has no space to break at). Combining marks
    // and the characters either side of a zero-width joiner stay together.
    static QString breakableAnywhere(const QString& text);

    // What a screen shows of a text from a record, so that no text takes long to lay out: all of
    // it up to maxChars characters, else its first maxChars characters (never half of one)
    // followed by an ellipsis.
    static QString bounded(const QString& text, qsizetype maxChars);
    // The bound of a title, a name (of an author, a list, a user), a keyword or a subject.
    static constexpr qsizetype shortTextChars = 500;
    // The bound of a review or a description.
    static constexpr qsizetype longTextChars = 5000;

private:
    // The text content of the parsed document's body, with a line feed at block boundaries.
    static QString decodeHtmlEntities(const QString& text);
};
