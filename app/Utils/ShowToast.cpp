#include "ShowToast.h"

#include "Logging.h"
#include "ToastOverlay.h"

#include <QApplication>

void ShowToast::showToast(const QString& message) {
    // Toast texts are messages of our own, never secrets: the line lets tests see them.
    qCDebug(lcShell) << "Toast:" << message;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    ToastOverlay::instance()->showToast(message);
}

void ShowToast::install(QWidget* window) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ToastOverlay::instance()->install(window);
}
