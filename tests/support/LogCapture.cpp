/*
 * Routes Qt's log messages into the capture that lives now. Construction installs the static
 * handler and keeps the previous one, destruction puts that back, and a mutex guards the lines.
 */
#include "LogCapture.h"

LogCapture* LogCapture::s_current = nullptr;

LogCapture::LogCapture() {
    s_current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

// The message type is ignored and nothing is passed on to the previous handler. The lock is needed
// because messages can come from any thread.
void LogCapture::handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (!s_current)
        return;
    const QString line =
        QString::fromUtf8(context.category ? context.category : "default") + QStringLiteral(": ") + message;
    QMutexLocker lock(&s_current->m_mutex);
    s_current->m_lines.append(line);
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void LogCapture::clear() {
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

bool LogCapture::contains(const QString& text) const {
    QMutexLocker lock(&m_mutex);
    for (const QString& line : m_lines)
        if (line.contains(text))
            return true;
    return false;
}

// Empty secrets are skipped, since every line contains the empty string.
QString LogCapture::firstLineWithAny(const QStringList& secrets) const {
    QMutexLocker lock(&m_mutex);
    for (const QString& line : m_lines)
        for (const QString& secret : secrets)
            if (!secret.isEmpty() && line.contains(secret))
                return line;
    return {};
}
