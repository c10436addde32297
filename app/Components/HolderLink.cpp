/*
 * Finds the frame's providers for its owner widget: after the constructor's zero-delay timer, and
 * on each parent change or show until it succeeds. It then runs `attached` and schedules a first
 * rebuild. Rebuild requests set m_pending and post one flush, so requests made before the loop
 * runs collapse into one.
 */
#include "HolderLink.h"

#include <QEvent>
#include <QTimer>

HolderLink::HolderLink(QWidget* owner, std::function<void()> attached, std::function<void()> rebuild)
    : QObject(owner), m_owner(owner), m_attached(std::move(attached)), m_rebuild(std::move(rebuild)) {
    owner->installEventFilter(this);
    // Built inside its screen, the owner may already lie in the frame.
    QTimer::singleShot(0, this, &HolderLink::tryAttach);
}

void HolderLink::tryAttach() {
    // Once providers are found, tryAttach() returns here, so `attached` never runs twice.
    if (m_providers)
        return;
    m_providers = Providers::of(m_owner);
    if (!m_providers)
        return;
    if (m_attached)
        m_attached();
    scheduleRebuild();
}

bool HolderLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_owner && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        tryAttach();
    return QObject::eventFilter(watched, event);
}

void HolderLink::scheduleRebuild() {
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &HolderLink::flush);
}

void HolderLink::flush() {
    // A flush from a test clears the flag, so the posted call that follows does nothing.
    if (!m_pending)
        return;
    m_pending = false;
    if (m_providers && m_rebuild)
        m_rebuild();
}
