/*
 * Covers the dialog parent's top-level window with a child widget that swallows pointer input and
 * rejects the dialog on a press. An event filter on the window keeps the barrier its size and on
 * top, and sends activation back to the dialog. The barrier deletes itself when the dialog
 * finishes or is destroyed.
 */
#include "DialogBarrier.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

DialogBarrier* DialogBarrier::install(QDialog* dialog) {
    QWidget* parent = dialog->parentWidget();
    if (!parent)
        return nullptr;
    // Qt modality would block the window's events, and the barrier, being the window's child,
    // would then never see the presses.
    dialog->setModal(false);
    dialog->setWindowModality(Qt::NonModal);
    return new DialogBarrier(dialog, parent->window());
}

DialogBarrier::DialogBarrier(QDialog* dialog, QWidget* window) : QWidget(window), m_dialog(dialog) {
    setObjectName(QStringLiteral("dialogBarrier"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    // Whichever happens first, the dialog closing or being destroyed, removes the barrier.
    connect(dialog, &QDialog::finished, this, &QObject::deleteLater);
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    raise();
    show();
}

bool DialogBarrier::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_dialog && m_dialog->isVisible())
            m_dialog->reject();
        // Returning true stops the press here, so nothing beneath the barrier in the window
        // receives it.
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Releases, moves, wheel turns and context menus are swallowed too, so no half of a
        // gesture reaches the window.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool DialogBarrier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            // Covers the whole window again after each resize.
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // A page pushed meanwhile would lie above the barrier.
            QTimer::singleShot(0, this, [this] { raise(); });
        } else if (event->type() == QEvent::WindowActivate && m_dialog && m_dialog->isVisible()) {
            // The keyboard stays with the dialog, as with a modal one.
            QTimer::singleShot(0, m_dialog, [dialog = m_dialog] {
                // The dialog may have closed between queuing and running this call, so it is
                // checked again.
                if (dialog && dialog->isVisible())
                    dialog->activateWindow();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}
