/*
 * Tests the two characters around each raw occurrence. Surrogate halves count as word characters,
 * so a character outside the Basic Multilingual Plane also blocks a match.
 */
#include "WholeWordSearch.h"

bool WholeWordSearch::isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c.isSurrogate();
}

QList<int> WholeWordSearch::find(QStringView text, QStringView term, Qt::CaseSensitivity cs) {
    QList<int> starts;
    if (term.isEmpty())
        return starts;
    qsizetype from = 0;
    while ((from = text.indexOf(term, from, cs)) >= 0) {
        const qsizetype end = from + term.size();
        const bool startsWord = from == 0 || !isWordCharacter(text.at(from - 1));
        const bool endsWord = end >= text.size() || !isWordCharacter(text.at(end));
        if (startsWord && endsWord) {
            starts.append(int(from));
            from = end;
        } else {
            // A rejected hit moves on by one, so overlapping hits are still tried: "aa" in "aaa"
            // is rejected at 0 and at 1.
            ++from;
        }
    }
    return starts;
}
