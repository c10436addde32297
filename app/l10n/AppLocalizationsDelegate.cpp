/*
 * Support is tested against L10n::all after reducing the tag to its language code; loading defers
 * to lookupAppLocalizations.
 */
#include "AppLocalizationsDelegate.h"

#include "L10n.h"

bool AppLocalizationsDelegate::isSupported(const QString& localeTag) const {
    return L10n::all().contains(L10n::languageCode(localeTag));
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return isSupported(locale.name());
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale& locale) const {
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate& old) const {
    Q_UNUSED(old);
    return false;
}
