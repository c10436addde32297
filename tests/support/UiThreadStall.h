#pragma once

#include <QObject>
#include <QTimer>

// The longest time the UI thread spent away from its event loop while this object lived: the
// thread's own processor time between two turns of the loop, which a loaded machine does not
// stretch as it stretches the time on the clock.
class UiThreadStall : public QObject {
    Q_OBJECT
public:
    UiThreadStall();
    qint64 longestMs();
    // The calling thread's own processor time so far.
    static qint64 threadTimeNs();

private:
    void sample();

    QTimer m_tick;
    qint64 m_last;
    qint64 m_longest = 0;
};
