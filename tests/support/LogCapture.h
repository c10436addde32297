#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Captures every debug, info, warning and critical line while it lives, so tests can assert on
// what reached the log (and that no secret ever does). Lines are "category: message".
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    void clear();
    bool contains(const QString& text) const;
    // The first captured line that holds any of the given texts, or an empty string.
    QString firstLineWithAny(const QStringList& secrets) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static LogCapture* s_current;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
