#pragma once

#include <QList>
#include <QStringView>

// Finds a term as a whole word: an occurrence counts only when no word character (a letter of any
// script, a digit, a combining mark or "_") touches it on either side, so "les" is not found in
// "lesquels" nor "été" in "étés".
class WholeWordSearch {
public:
    // Start positions of the whole-word occurrences, in text order.
    static QList<int> find(QStringView text, QStringView term, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static bool isWordCharacter(QChar c);
};
