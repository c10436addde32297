#include "SizedWidget.h"

#include <QEvent>

SizedWidget::SizedWidget(QWidget* parent) : QWidget(parent) {}

QWidget* SizedWidget::sizingWindow(const QWidget* widget) {
    // A dialog is a window of its own, but its contents are sized like the screen it covers:
    // fractions of the application's window, not of the dialog that grows around them.
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

namespace {
QPointer<QWidget> applicationWindow;
}

void SizedWidget::setApplicationWindow(QWidget* window) {
    applicationWindow = window;
}

QSize SizedWidget::windowSizeOf(const QWidget* widget) {
    const QWidget* window = sizingWindow(widget);
    // A screen under construction has no parent yet: its own default size is not the size it will
    // be shown at, and sizing it twice would lay out all its texts twice.
    if (window && !window->parentWidget() && !window->isVisible() && !window->testAttribute(Qt::WA_Resized) &&
        applicationWindow) {
        const QWidget* application = sizingWindow(applicationWindow);
        if (application && application != window)
            window = application;
    }
    if (window && window->width() > 1 && window->height() > 1)
        return window->size();
    return QSize(1280, 800);
}

int SizedWidget::px(qreal value) {
    return qMax(1, qRound(value));
}

void SizedWidget::watchWindow() {
    QWidget* window = sizingWindow(this);
    if (window != m_window) {
        if (m_window && m_window != this)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window && m_window != this)
            m_window->installEventFilter(this);
    }
    const QSize size = windowSize();
    if (size != m_lastSize) {
        m_lastSize = size;
        windowResized();
    }
}

bool SizedWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize)
        watchWindow();
    return QWidget::eventFilter(watched, event);
}

bool SizedWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        watchWindow();
        break;
    case QEvent::Resize:
        // A widget that is itself the window.
        if (isWindow())
            watchWindow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
