/*
 * Looks up a reply's header lines by name. The asked name is lowered and then compared exactly,
 * which matches only because stored names are already lower case.
 */
#include "BackendReply.h"

QByteArray BackendReply::header(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& [key, value] : headers)
        if (key == lower)
            return value;
    return {};
}

bool BackendReply::hasHeader(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& entry : headers)
        if (entry.first == lower)
            return true;
    return false;
}

QList<QByteArray> BackendReply::headerLines(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    QList<QByteArray> lines;
    // Repeated lines are kept in stored order rather than joined, so each Set-Cookie line stays
    // separate.
    for (const auto& [key, value] : headers)
        if (key == lower)
            lines.append(value);
    return lines;
}
