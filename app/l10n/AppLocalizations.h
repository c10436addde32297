#pragma once

#include <QString>

#include <memory>

class QLocale;
class QWidget;
struct TextPair;

// The application's localisation: English (AppLocalizationsEn) or French (AppLocalizationsFr).
// Texts stay at the screens as English/French pairs; a screen only asks which localisation is
// current and picks its text:
//     label->setText(AppLocalizations::pick(this, "Yes", "Oui"));
//     label->setText(AppTexts::yes.text(this));
// The frame sets the current localisation (resolveFromSystem) and rebuilds its screens when it
// changes (LocaleChangeWatcher).
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    // "en" or "fr".
    virtual QString localeName() const = 0;

    // The localisation in force at a widget: the frame's current one (English until set).
    static const AppLocalizations& of(const QWidget* context);
    // The French text under the French localisation, the English text otherwise.
    static QString pick(const QWidget* context, const QString& english, const QString& french);
    static bool isFrench(const QWidget* context);

    static const AppLocalizations& current();
    static void setCurrent(std::unique_ptr<AppLocalizations> localizations);
    // Resolves the localisation from the preferred system languages and makes it current;
    // true when it changed.
    static bool resolveFromSystem();
};

// A new localisation for the locale's language ("en" or "fr"); throws std::invalid_argument for
// any other language.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale);
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode);
