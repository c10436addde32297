#include "ShowToast.h"

#include "ToastOverlay.h"
#include "Utils/NoticeChannel.h"

#include <QApplication>

void ShowToast::showToast(const QString& message) {
    // The overlay listens to the notice channel from its creation on.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ToastOverlay::instance();
    NoticeChannel::post(message);
}

void ShowToast::install(QWidget* window) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ToastOverlay::instance()->install(window);
}
