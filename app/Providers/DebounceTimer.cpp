/*
 * Wraps a single-shot QTimer and forwards its timeout as fired. restart reschedules the full
 * interval, and isPending reports whether a run is waiting.
 */
#include "DebounceTimer.h"

DebounceTimer::DebounceTimer(int intervalMs, QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DebounceTimer::fired);
}

void DebounceTimer::restart() {
    m_timer.start();
}

void DebounceTimer::cancel() {
    m_timer.stop();
}

bool DebounceTimer::isPending() const {
    return m_timer.isActive();
}
