/*
 * Counts whole seconds down from a start clamped at 0 and emits changed on each tick. start works
 * only once, and a flag shared by all countdowns keeps the timer off so tests can tick by hand.
 */
#include "CodeCountdown.h"

namespace {
bool s_manualClock = false;
}

CodeCountdown::CodeCountdown(int seconds, QObject* parent) : QObject(parent), m_remaining(qMax(0, seconds)) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

QString CodeCountdown::text() const {
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(m_remaining / 60) + QLatin1Char(':') + two(m_remaining % 60);
}

void CodeCountdown::start() {
    if (m_started)
        return;
    m_started = true;
    m_running = true;
    if (!s_manualClock)
        m_timer.start();
}

void CodeCountdown::cancel() {
    m_timer.stop();
    m_running = false;
}

void CodeCountdown::tick() {
    if (!m_running)
        return;
    // Reaching 0 only marks the count expired; the next tick at 0 stops it.
    if (m_remaining >= 1) {
        --m_remaining;
        m_expired = m_remaining == 0;
    } else {
        m_expired = true;
        cancel();
    }
    Q_EMIT changed();
}

void CodeCountdown::useManualClock(bool manual) {
    s_manualClock = manual;
}
