/*
 * Filters the application object's events. Only a LocaleChange sent to the application itself
 * starts a new resolution, and the signal fires only when the localisation really changed.
 */
#include "LocaleChangeWatcher.h"

#include "AppLocalizations.h"

#include <QCoreApplication>
#include <QEvent>

LocaleChangeWatcher::LocaleChangeWatcher(QObject* parent) : QObject(parent) {
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool LocaleChangeWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance() &&
        AppLocalizations::resolveFromSystem())
        Q_EMIT localizationChanged();
    return QObject::eventFilter(watched, event);
}
