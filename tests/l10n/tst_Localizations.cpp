/*
 * Checks how the app picks its interface language and its localisation object from the system's
 * preferred languages. The resolution rows install a fixed preferred-language source in L10n, then
 * compare what L10n::resolve, L10n::getCurrentLocale, AppLocalizations::resolveFromSystem,
 * isFrench and AppTexts give for the same list. Other slots test the tag-to-code mapping, the
 * delegate that reports supported locales and loads the English or French class, lookup errors for
 * unsupported tags, AppLocalizations::pick, and LocaleChangeWatcher reacting to a LocaleChange
 * event. cleanup resets the static source and current localisation after every test, so no test
 * sees another's language.
 */
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsDelegate.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"
#include "l10n/AppTexts.h"
#include "l10n/L10n.h"
#include "l10n/LocaleChangeWatcher.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

class LocalizationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both setters are static and their state outlives a test object's slot, so without this a
    // French or fake-language test would leak into the next one.
    void cleanup() {
        L10n::setPreferredLanguagesSource({});
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    // The comparison is order-sensitive: the list must be exactly en then fr.
    void supportedLocales() { QCOMPARE(L10n::all(), (QStringList{"en", "fr"})); }

    // The interface language and the filter-row language for a list of system languages.
    void resolution_data() {
        // interface is the localisation chosen (only en or fr); currentLocale is the normalised
        // language code of the first preferred entry, or empty for an empty list.
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("currentLocale");
        // The first supported entry wins even when it is not first: de is skipped for fr, yet the
        // current locale still reports de.
        QTest::newRow("German then French") << QStringList{"de-DE", "fr-FR"} << "fr"
                                            << "de";
        QTest::newRow("English (UK) then French") << QStringList{"en-GB", "fr"} << "en"
                                                  << "en";
        QTest::newRow("French (Canada)") << QStringList{"fr-CA"} << "fr"
                                         << "fr";
        // A POSIX string with underscore and encoding suffix reduces to its language part, fr.
        QTest::newRow("POSIX form") << QStringList{"fr_BE.UTF-8"} << "fr"
                                    << "fr";
        // With no supported entry the interface falls back to en, while the current locale still
        // reports ja.
        QTest::newRow("neither English nor French") << QStringList{"ja-JP", "de"} << "en"
                                                    << "ja";
        QTest::newRow("no preference") << QStringList{} << "en"
                                       << "";
        // iw is normalised to he, which is unsupported, so the interface falls through to the next
        // entry, fr.
        QTest::newRow("deprecated code") << QStringList{"iw-IL", "fr"} << "fr"
                                         << "he";
        QTest::newRow("upper case") << QStringList{"FR"} << "fr"
                                    << "fr";
    }
    void resolution() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, interface);
        QFETCH(QString, currentLocale);
        // The lambda captures the row's list by value, so the source keeps its own copy after this
        // slot returns.
        L10n::setPreferredLanguagesSource([preferred] { return preferred; });
        QCOMPARE(L10n::resolve(preferred), interface);
        QCOMPARE(L10n::getCurrentLocale(), currentLocale);
        // resolveFromSystem reads the source installed above, so it must be set before this call;
        // its result must agree with resolve on the same list.
        AppLocalizations::resolveFromSystem();
        QCOMPARE(AppLocalizations::current().localeName(), interface);
        QLabel screen;
        QCOMPARE(AppLocalizations::isFrench(&screen), interface == QLatin1String("fr"));
        // The yes text must read Oui only when the interface resolved to fr, and Yes otherwise.
        QCOMPARE(AppTexts::yes.text(&screen), interface == QLatin1String("fr") ? "Oui" : "Yes");
    }

    // Rows cover the four deprecated codes mapped to their current ones, a plain code, and a tag
    // whose script and region are dropped, leaving zh.
    void languageCode_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("code");
        QTest::newRow("iw") << "iw"
                            << "he";
        QTest::newRow("in") << "in-ID"
                            << "id";
        QTest::newRow("mo") << "mo"
                            << "ro";
        QTest::newRow("ji") << "ji"
                            << "yi";
        QTest::newRow("plain") << "fr"
                               << "fr";
        QTest::newRow("region and script") << "zh-Hant-TW"
                                           << "zh";
    }
    void languageCode() {
        QFETCH(QString, tag);
        QFETCH(QString, code);
        QCOMPARE(L10n::languageCode(tag), code);
    }

    void delegateIsSupported_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("supported");
        QTest::newRow("en") << "en" << true;
        QTest::newRow("en-US") << "en-US" << true;
        QTest::newRow("fr_CA") << "fr_CA" << true;
        QTest::newRow("de") << "de" << false;
        QTest::newRow("iw is Hebrew") << "iw" << false;
        QTest::newRow("mo is Romanian") << "mo" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Only the language part counts: en-US and fr_CA pass, while iw and mo normalise to
    // unsupported languages and fail.
    void delegateIsSupported() {
        QFETCH(QString, tag);
        QFETCH(bool, supported);
        AppLocalizationsDelegate delegate;
        QCOMPARE(delegate.isSupported(tag), supported);
        // The QLocale overload is checked only for non-empty tags; the empty tag is checked with
        // the string overload alone.
        if (!tag.isEmpty())
            QCOMPARE(delegate.isSupported(QLocale(tag)), supported);
    }

    void delegateLoadsAndNeverReloads() {
        AppLocalizationsDelegate delegate;
        // load must return the concrete class matching the locale's language; the region (Canada)
        // does not change the choice.
        QVERIFY(dynamic_cast<AppLocalizationsEn*>(delegate.load(QLocale(QLocale::English)).get()));
        QVERIFY(dynamic_cast<AppLocalizationsFr*>(
            delegate.load(QLocale(QLocale::French, QLocale::Canada)).get()));
        // shouldReload is false even against a freshly built delegate.
        QVERIFY(!delegate.shouldReload(AppLocalizationsDelegate()));
    }

    void lookupRejectsUnsupported() {
        // Both overloads throw std::invalid_argument for an unsupported language, and the message
        // quotes the tag as given.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, lookupAppLocalizations(QLocale(QLocale::German)));
        try {
            lookupAppLocalizations(QStringLiteral("de"));
            // Reached only if the lookup did not throw.
            QFAIL("no error");
        } catch (const std::invalid_argument& error) {
            QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("unsupported locale \"de\"")));
        }
    }

    // English-only texts stay English; pairs follow the localisation.
    void pickFollowsLocalization() {
        QLabel screen;
        // French is set directly, not resolved, so pick must return its second, French argument.
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        QCOMPARE(
            AppLocalizations::pick(&screen, "Go to Bookshelf", QString::fromUtf8("Aller à la bibliothèque")),
            QString::fromUtf8("Aller à la bibliothèque"));
        QCOMPARE(AppTexts::somethingWentWrong.text(&screen),
                 QString::fromUtf8("Quelque chose s'est mal passé"));
        // With equal arguments the same text comes back whichever localisation is current.
        QCOMPARE(AppLocalizations::pick(&screen, "Sign in", "Sign in"), QStringLiteral("Sign in"));
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        // Switching back to English changes the AppTexts result at once, so texts are looked up on
        // each call.
        QCOMPARE(AppTexts::somethingWentWrong.text(&screen), QStringLiteral("Something went wrong"));
    }

    void localeChangeResolvesAgain() {
        QStringList preferred{"en-US"};
        // Captured by reference, so reassigning preferred later changes what the source returns.
        L10n::setPreferredLanguagesSource([&preferred] { return preferred; });
        // Resolving to en first makes the later switch to fr a real change.
        AppLocalizations::resolveFromSystem();
        LocaleChangeWatcher watcher;
        // The watcher must exist before the event is sent for its signal to be counted.
        QSignalSpy spy(&watcher, &LocaleChangeWatcher::localizationChanged);
        preferred = {"fr-FR"};
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers synchronously, so the watcher has already reacted when the next line
        // runs.
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(AppLocalizations::current().localeName(), QStringLiteral("fr"));
        QCoreApplication::sendEvent(qApp, &change); // same languages: nothing to rebuild
        // The repeated event resolves to the same fr and emits nothing, so the count stays at one.
        QCOMPARE(spy.count(), 1);
    }
};

TDL_TEST_MAIN(LocalizationsTest)
#include "tst_Localizations.moc"
