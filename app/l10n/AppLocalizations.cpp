/*
 * Keeps the single current localisation in a function-local static that is English on first use
 * and replaced only through setCurrent. All widget queries read that one object. resolveFromSystem
 * replaces it through the delegate only when the resolved system language differs. The lookup
 * functions turn a language code into a new English or French object.
 */
#include "AppLocalizations.h"

#include "AppLocalizationsDelegate.h"
#include "AppLocalizationsEn.h"
#include "AppLocalizationsFr.h"
#include "L10n.h"

#include <QLocale>

#include <stdexcept>

namespace {
// A function-local static, so the English default exists at first call whatever the order of
// static initialisation across files.
std::unique_ptr<AppLocalizations>& currentSlot() {
    static std::unique_ptr<AppLocalizations> current = std::make_unique<AppLocalizationsEn>();
    return current;
}
} // namespace

const AppLocalizations& AppLocalizations::of(const QWidget* context) {
    Q_UNUSED(context); // one scope: the frame's
    return current();
}

bool AppLocalizations::isFrench(const QWidget* context) {
    // Tests the object's dynamic type, not localeName, so only an AppLocalizationsFr or a subclass
    // of it counts as French.
    return dynamic_cast<const AppLocalizationsFr*>(&of(context)) != nullptr;
}

QString AppLocalizations::pick(const QWidget* context, const QString& english, const QString& french) {
    return isFrench(context) ? french : english;
}

const AppLocalizations& AppLocalizations::current() {
    return *currentSlot();
}

void AppLocalizations::setCurrent(std::unique_ptr<AppLocalizations> localizations) {
    // A null pointer is ignored, so current() always has an object to return.
    if (localizations)
        currentSlot() = std::move(localizations);
}

bool AppLocalizations::resolveFromSystem() {
    const QString code = L10n::resolve(L10n::preferredLanguages());
    if (code == current().localeName())
        return false;
    // Replacing the object destroys the previous one, so references taken earlier from current()
    // or of() become invalid.
    setCurrent(AppLocalizationsDelegate().load(QLocale(code)));
    return true;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode) {
    if (languageCode == QLatin1String("en"))
        return std::make_unique<AppLocalizationsEn>();
    if (languageCode == QLatin1String("fr"))
        return std::make_unique<AppLocalizationsFr>();
    throw std::invalid_argument(
        QStringLiteral(
            "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an "
            "issue with the localizations generation tool.")
            .arg(languageCode)
            .toStdString());
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale) {
    return lookupAppLocalizations(L10n::languageCode(locale.name()));
}
