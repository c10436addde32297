/*
 * Counts whole seconds down, one per tick, from either a one-second QTimer or, when a test clock
 * was set before start, that clock's tick signal. Each tick updates the remaining time and the
 * expired flag, then emits ticked.
 */
#include "Countdown.h"

#include "CountdownTicks.h"

#include <QTimer>

namespace {
// A QPointer, so a destroyed test clock reads as null and later starts go back to real timers.
QPointer<CountdownTicks>& testClock() {
    static QPointer<CountdownTicks> clock;
    return clock;
}
} // namespace

Countdown::Countdown(int seconds, QObject* parent) : QObject(parent), m_remaining(seconds) {}

void Countdown::setClockForTesting(CountdownTicks* clock) {
    testClock() = clock;
}

void Countdown::start() {
    if (m_started)
        return;
    m_started = true;
    m_running = true;
    if (CountdownTicks* clock = testClock()) {
        m_clockTick = connect(clock, &CountdownTicks::tick, this, &Countdown::tick);
        return;
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &Countdown::tick);
    m_timer->start();
}

void Countdown::cancel() {
    m_running = false;
    if (m_timer)
        m_timer->stop();
    disconnect(m_clockTick);
}

void Countdown::tick() {
    if (!m_running)
        return;
    // Starting from 2, the ticks give 1, then 0 with expired set while still running. The third
    // tick finds less than one, cancels and still emits.
    if (m_remaining < 1) {
        m_expired = true;
        cancel();
    } else {
        --m_remaining;
        m_expired = m_remaining == 0;
    }
    Q_EMIT ticked();
}

QString Countdown::formatTime(int seconds) {
    // Minutes are not capped: 125 gives "02:05" and 6000 gives "100:00".
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}
