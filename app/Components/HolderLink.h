#pragma once

#include "Providers/Providers.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Ties a screen (or a card) to the state holders it observes. The holders become reachable once
// the widget lies in the frame; then `attached` runs once. Every notification of a listened
// holder asks for one rebuild, run from the event loop, so that a burst of notifications costs a
// single rebuild.
class HolderLink : public QObject {
    Q_OBJECT
public:
    HolderLink(QWidget* owner, std::function<void()> attached, std::function<void()> rebuild);

    // The frame's holders, or nothing while the widget lies outside a frame.
    Providers* providers() const { return m_providers; }
    template <class T> T* get() const { return m_providers ? m_providers->get<T>() : nullptr; }
    // Rebuild whenever the holder notifies (call from `attached`).
    template <class T> void listen() {
        if (T* holder = get<T>())
            connect(holder, &T::notified, this, &HolderLink::scheduleRebuild);
    }
    void scheduleRebuild();
    // Runs a pending rebuild now (tests).
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tryAttach();

    QWidget* m_owner;
    std::function<void()> m_attached;
    std::function<void()> m_rebuild;
    QPointer<Providers> m_providers;
    bool m_pending = false;
};
