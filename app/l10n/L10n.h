#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The supported languages and the resolution of the interface language from the user's
// preferred system languages.
class L10n {
public:
    // The supported locales, by language code, in order: "en", "fr".
    static QStringList all();

    // The language code of a locale tag ("fr-CA", "fr_CA.UTF-8", "iw"): lower case, with
    // deprecated codes replaced by their current ones ("iw" -> "he", "in" -> "id", "mo" -> "ro").
    static QString languageCode(const QString& tag);

    // The user's preferred system languages, most preferred first (QLocale::system().uiLanguages()
    // unless a source was set).
    static QStringList preferredLanguages();
    // Replaces where the preferred languages come from (tests); an empty function restores the
    // system's.
    static void setPreferredLanguagesSource(std::function<QStringList()> source);

    // The supported language that the preferences give: the first preferred language that is
    // English or French, English when none is.
    static QString resolve(const QStringList& preferred);

    // The language code of the first preferred system language, whatever the application's
    // localisation (the filter-button rows compare it with "fr").
    static QString getCurrentLocale();
};
