#pragma once

#include "AppLocalizations.h"

#include <QLocale>

// Makes the localisation object for a locale.
class AppLocalizationsDelegate {
public:
    // True when the locale's language (deprecated codes replaced) is "en" or "fr".
    bool isSupported(const QLocale& locale) const;
    bool isSupported(const QString& localeTag) const;
    // The localisation for a supported locale, made at once; throws for any other.
    std::unique_ptr<AppLocalizations> load(const QLocale& locale) const;
    // Never: the objects it made stay valid.
    bool shouldReload(const AppLocalizationsDelegate& old) const;
};
