#pragma once

#include <QObject>
#include <QTimer>

// A single-shot timer that starts over on every restart, so that a burst of changes leads to one
// run after the last of them. Tests put a subclass in its place that fires when told.
class DebounceTimer : public QObject {
    Q_OBJECT
public:
    explicit DebounceTimer(int intervalMs, QObject* parent = nullptr);

    // Cancels a pending run and starts the wait again.
    virtual void restart();
    virtual void cancel();
    virtual bool isPending() const;
    int interval() const { return m_timer.interval(); }

Q_SIGNALS:
    void fired();

private:
    QTimer m_timer;
};
