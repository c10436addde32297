#pragma once

#include <QObject>
#include <QTimer>

// The time left to type an e-mailed code: whole seconds counted down once a second from the
// start. One tick at zero marks it expired and stops it; nothing restarts it. The ticks come from
// a timer, or only from tick() while tests drive the clock by hand (useManualClock).
class CodeCountdown : public QObject {
    Q_OBJECT
public:
    explicit CodeCountdown(int seconds = 120, QObject* parent = nullptr);

    int remainingSeconds() const { return m_remaining; }
    bool expired() const { return m_expired; }
    // The timer runs (or, by hand, would run).
    bool running() const { return m_running; }
    // Minutes and seconds, two digits each: "02:00".
    QString text() const;

    // Starts the periodic ticks of one second (once; a stopped countdown stays stopped).
    void start();
    void cancel();
    // One second has passed: the count drops by one and expires on reaching 0; a tick at 0
    // marks it expired and stops the timer.
    void tick();

    // While true, new countdowns start no timer: the test calls tick() for each second.
    static void useManualClock(bool manual);

Q_SIGNALS:
    // The count or the expired flag changed.
    void changed();

private:
    QTimer m_timer;
    int m_remaining;
    bool m_expired = false;
    bool m_running = false;
    bool m_started = false;
};
