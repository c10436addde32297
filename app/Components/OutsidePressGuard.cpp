/*
 * Watches every event of the application for one dialog: a mouse press on a widget outside it
 * rejects the dialog and is consumed, and the button is recorded so that its release is consumed
 * too. The dialog finishing or being destroyed clears m_open; the guard then deletes itself, at
 * once or at the last swallowed release.
 */
#include "OutsidePressGuard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>

void OutsidePressGuard::guard(QDialog* dialog) {
    // Owned by the application object; it deletes itself when done.
    new OutsidePressGuard(dialog);
}

OutsidePressGuard::OutsidePressGuard(QDialog* dialog)
    : QObject(QCoreApplication::instance()), m_dialog(dialog) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(dialog, &QDialog::finished, this, &OutsidePressGuard::dialogClosed);
    connect(dialog, &QObject::destroyed, this, &OutsidePressGuard::dialogClosed);
}

bool OutsidePressGuard::outside(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && m_dialog && widget != m_dialog && !m_dialog->isAncestorOf(widget);
}

bool OutsidePressGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_open || !outside(watched))
            return false;
        m_swallowing |= static_cast<QMouseEvent*>(event)->button();
        m_dialog->reject();
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!(m_swallowing & button) || !qobject_cast<QWidget*>(watched))
            return false;
        m_swallowing &= ~button;
        // A release that comes after the dialog has closed ends the guard.
        if (!m_open && !m_swallowing)
            deleteLater();
        return true;
    }
    default:
        return false;
    }
}

void OutsidePressGuard::dialogClosed() {
    if (!m_open)
        return;
    m_open = false;
    if (!m_swallowing)
        deleteLater();
}
