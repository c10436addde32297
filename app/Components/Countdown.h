#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CountdownTicks;
class QTimer;

// The time left to type an e-mailed code: whole seconds from a start value down to zero, one per
// tick of a periodic one-second timer. At each tick, with less than one second left it expires and
// stops; otherwise it counts one down and expires exactly when it reaches zero. Its owner stops it
// by going away.
class Countdown : public QObject {
    Q_OBJECT
public:
    explicit Countdown(int seconds, QObject* parent = nullptr);

    // Starts the ticks (once; a second call changes nothing).
    void start();
    void cancel();

    int remaining() const { return m_remaining; }
    bool expired() const { return m_expired; }
    bool isRunning() const { return m_running; }
    // The time left as minutes and seconds, each of two digits: "02:00".
    QString text() const { return formatTime(m_remaining); }
    static QString formatTime(int seconds);

    // Countdowns started while a clock is set tick on it instead of a timer (tests); nullptr
    // restores the timers.
    static void setClockForTesting(CountdownTicks* clock);

Q_SIGNALS:
    // After every tick (the screen shows the new time).
    void ticked();

private:
    void tick();

    int m_remaining;
    bool m_expired = false;
    bool m_running = false;
    bool m_started = false;
    QTimer* m_timer = nullptr;
    QMetaObject::Connection m_clockTick;
};
