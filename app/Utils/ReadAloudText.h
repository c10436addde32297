#pragma once

#include <QString>
#include <QStringList>

// How a text is prepared for the speech engine: cleaned to words (Latin letters, accented ones
// included, digits, "_") separated by single spaces, then cut into utterances of bounded length.
// The voices speak English: the letters of other scripts are dropped rather than spelt out.
class ReadAloudText {
public:
    static constexpr int chunkLimit = 4000;

    // Drops control and format characters (white space among them counts as space, so that words
    // apart at a tab stay apart) and every character outside ASCII that is neither white space
    // nor a Latin letter, turns full stops into spaces, drops every other character that is
    // neither a word character nor white space (an apostrophe inside a word joins its parts),
    // folds line breaks and runs of white space into one space and trims.
    static QString sanitize(const QString& text);
    // Chunks of at most `limit` characters, each cut before the last break character (". !?" or a
    // space) at or below the limit, or hard at the limit when there is none; empty chunks dropped.
    static QStringList chunks(const QString& cleaned, int limit = chunkLimit);
};
