/*
 * Supplies fixed sample text for the reading-mode pages: a title line, a chapter heading and a
 * two-paragraph passage. Each function builds its string with QStringLiteral, so nothing is
 * translated and every call returns the same text.
 */
#pragma once

#include <QString>

// The placeholder content of the reading-mode sample pages; no book of the catalogue.
namespace ReadingModeSample {
inline QString titleLine() {
    return QStringLiteral("The Quiet Harbour — M. Ellery");
}
inline QString chapterHeading() {
    return QStringLiteral("Chapter One");
}
inline QString passage() {
    // The two newlines in a row leave a blank line between the paragraphs.
    return QStringLiteral(
        "The boats came in before the light went, one after another, and the harbour filled with the "
        "sound of ropes and voices. Nobody on the quay was in a hurry; the evening belonged to the tide. "
        "She walked the length of the sea wall twice, counting the lamps as they were lit, and only then "
        "turned towards the town, where the library windows were still bright.\n\n"
        "Inside, the reading room smelled of paper and rain. She took the same chair as always, opened "
        "the book where she had left it, and read until the caretaker rang the bell.");
}
} // namespace ReadingModeSample
