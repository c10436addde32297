#pragma once

#include <QStringList>

#include <string>
#include <vector>

// Helpers over the shared call log of the fakes.
namespace HostTestLog {

inline QStringList toList(const std::vector<std::string>& log) {
    QStringList list;
    for (const std::string& entry : log)
        list << QString::fromStdString(entry);
    return list;
}

// The position of the first entry at or after `from` that starts with `prefix`; -1 if none.
inline int find(const std::vector<std::string>& log, const QString& prefix, int from = 0) {
    for (int i = from; i < static_cast<int>(log.size()); ++i) {
        if (QString::fromStdString(log[i]).startsWith(prefix))
            return i;
    }
    return -1;
}

// Whether the log holds entries starting with each prefix, in this order.
inline bool inOrder(const std::vector<std::string>& log, const QStringList& prefixes) {
    int from = 0;
    for (const QString& prefix : prefixes) {
        const int at = find(log, prefix, from);
        if (at < 0)
            return false;
        from = at + 1;
    }
    return true;
}

inline int count(const std::vector<std::string>& log, const QString& prefix) {
    int n = 0;
    for (const std::string& entry : log)
        n += QString::fromStdString(entry).startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace HostTestLog
