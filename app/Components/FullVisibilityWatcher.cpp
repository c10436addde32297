/*
 * Watches one widget's show, hide, resize, move and parent events and rechecks its full visibility
 * on the next pass of the event loop. It emits a signal only when the state flips. Several events
 * before that pass cost one check, because m_checkPending lets only one timer wait at a time.
 * Parented to the widget, the watcher goes away with it.
 */
#include "FullVisibilityWatcher.h"

#include <QEvent>
#include <QTimer>

FullVisibilityWatcher::FullVisibilityWatcher(QWidget* widget) : QObject(widget), m_widget(widget) {
    widget->installEventFilter(this);
    scheduleCheck();
}

bool FullVisibilityWatcher::isFullyVisible(const QWidget* widget) {
    if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return false;
    const QWidget* window = widget->window();
    if (!window || !window->isVisible() || window->isMinimized())
        return false;
    // The widget is fully visible only if no sibling, parent edge or window edge hides any pixel
    // of its rectangle.
    return widget->visibleRegion() == QRegion(widget->rect());
}

bool FullVisibilityWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::ParentChange:
            scheduleCheck();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FullVisibilityWatcher::scheduleCheck() {
    if (m_checkPending)
        return;
    m_checkPending = true;
    // After the event loop has laid the screen out.
    QTimer::singleShot(0, this, [this] {
        m_checkPending = false;
        // The pending flag is cleared before the check, so events raised during the check schedule
        // a new one.
        check();
    });
}

void FullVisibilityWatcher::check() {
    const bool now = isFullyVisible(m_widget);
    if (now && !m_wasFullyVisible) {
        m_wasFullyVisible = true;
        Q_EMIT becameFullyVisible();
        return;
    }
    if (!now && m_wasFullyVisible) {
        m_wasFullyVisible = false;
        Q_EMIT stoppedBeingFullyVisible();
    }
}
