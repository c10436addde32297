#pragma once

#include "l10n/AppLocalizations.h"
#include "l10n/L10n.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

// The system's languages change while the application runs ("fr-FR" …; an empty list gives the
// system's own back): as the frame does, the localisation is resolved again and, when it changed,
// every window hears of it (QEvent::LanguageChange).
inline void changeSystemLanguages(const QStringList& tags) {
    L10n::setPreferredLanguagesSource(tags.isEmpty() ? std::function<QStringList()>()
                                                     : std::function<QStringList()>([tags] { return tags; }));
    if (!AppLocalizations::resolveFromSystem())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}
