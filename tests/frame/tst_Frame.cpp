/*
 * Qt Test cases for the application frame. They check the fixed order of provider declarations,
 * the lazy one-time creation of provider holders, how pages find those holders, what a start
 * through AppMain::main builds and leaves untouched, and how the stored theme flag drives the
 * application palette. The tests share process-wide state, such as the root navigator and the
 * store's registered adapters. The second start test therefore relies on Qt Test running slots in
 * declaration order. The theme test writes the preference before constructing MyApp and then polls
 * with QTRY_ until the asynchronous read has been applied.
 */
#include "AppMain.h"
#include "Components/Styles.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SummaryProvider.h"
#include "Shared/AppNavigationDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/CustomSharedPreference.h"
#include "store/VornError.h"
#include "store/VornImpl.h"

#include <QCoroTask>
#include <QDir>
#include <QStandardPaths>

#include <QApplication>
#include <QtTest>

class FrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Compares by name against a fixed list, so adding, removing or reordering a declaration means
    // this list must change too.
    void declarationsInOrder() {
        QStringList names;
        for (const auto& d : Providers::declarations())
            names << QString::fromLatin1(d.name);
        QCOMPARE(names, (QStringList{"HomeProvider", "DarkThemeProvider", "LoginProvider", "TopPicksProvider",
                                     "RecommendationProvider", "SearchItemProvider", "UserDataProvider",
                                     "FavoriteItemProvider", "RatingsProvider", "DownloadItemProvider",
                                     "ReadingListProvider", "ConnectivityProvider", "AnalyticsProvider",
                                     "SessionDurationProvider", "SummaryProvider"}));
    }

    // existing() only looks a holder up, while get() creates it on the first call. After two get
    // calls, both the spy and createdCount must show exactly one creation, and an unrelated type
    // stays uncreated.
    void holdersAreCreatedLazilyAndOnce() {
        Providers providers;
        QSignalSpy created(&providers, &Providers::holderCreated);
        QCOMPARE(providers.createdCount(), 0);
        QVERIFY(!providers.existing<HomeProvider>());
        HomeProvider* home = providers.get<HomeProvider>();
        QVERIFY(home);
        QCOMPARE(providers.get<HomeProvider>(), home);
        QCOMPARE(providers.existing<HomeProvider>(), home);
        QCOMPARE(created.count(), 1);
        QCOMPARE(providers.createdCount(), 1);
        QVERIFY(!providers.existing<SummaryProvider>());
    }

    // The page is reached through the static navigation key rather than through app, so this
    // checks that constructing MyApp put a page on that navigator whose holders are app's own.
    void screensFindTheFrameHolders() {
        MyApp app;
        QWidget* page = AppNavigationDesktop::navigationKey()->currentPage();
        QVERIFY(page);
        QCOMPARE(Providers::of(page), app.providers());
    }

    // After a start, the root stack holds only the splash route, and neither holder type checked
    // below exists yet.
    void startShowsTheSplashFirstAndCreatesOnlyWhatIsAskedFor() {
        QWidget view;
        MyApp* app = AppMain::main(&view);
        QVERIFY(app);
        Navigator* root = AppNavigationDesktop::navigationKey();
        QCOMPARE(root, app->themeApp()->rootNavigator());
        QCOMPARE(root->depth(), 1);
        QCOMPARE(root->routes().first().name, QStringLiteral("splashScreenDesktop"));
        QWidget* splash = root->currentPage();
        QVERIFY(splash);
        QCOMPARE(splash->objectName(), QStringLiteral("SplashScreenDesktop"));
        // A holder that no screen looks up is never created.
        QVERIFY(!app->providers()->existing<SummaryProvider>());
        QVERIFY(!app->providers()->existing<HomeProvider>());
        // The store knows the three record types and its home, and opened no box.
        QVERIFY(vorn::Vorn().homePath().has_value());
        QCOMPARE(QString::fromStdString(*vorn::Vorn().homePath()),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                    .entryList({QStringLiteral("*.vorn"), QStringLiteral("*.lock")}, QDir::Files)
                    .isEmpty());
    }

    void aSecondAdapterForOneTypeIdStopsTheStart() {
        // The adapters are registered already (previous test); a second start registers them again.
        QWidget view;
        // The exception must escape AppMain::main, and the view must then have no MyApp child, so
        // a failed start leaves nothing attached to the view.
        QVERIFY_THROWS_EXCEPTION(vorn::VornError, AppMain::main(&view));
        QVERIFY(view.findChildren<MyApp*>().isEmpty());
    }

    // An absent key and a stored false both give light; only a stored true gives dark.
    void themeFollowsTheStoredFlag_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("dark");
        QTest::newRow("nothing stored") << QVariant() << false;
        QTest::newRow("stored false") << QVariant(false) << false;
        QTest::newRow("stored true") << QVariant(true) << true;
    }
    void themeFollowsTheStoredFlag() {
        QFETCH(QVariant, stored);
        QFETCH(bool, dark);
        CustomSharedPreference preference;
        // For the "nothing stored" row the key is removed rather than set to false, so the default
        // path is exercised.
        if (stored.isValid())
            QVERIFY(QCoro::waitFor(preference.setDarkTheme(stored.toBool())));
        else
            QCoro::waitFor(preference.removeKey(QStringLiteral("themeValue")));

        MyApp app;
        // The stored theme follows as soon as it has been read.
        QTRY_COMPARE(app.providers()->get<DarkThemeProvider>()->darkTheme(), dark);
        QTRY_COMPARE(app.themeApp()->isDark(), dark);
        QCOMPARE(QApplication::palette().color(QPalette::Window), Styles::themeData(dark).canvasColor);

        // A switch repaints the whole application in the other theme.
        app.providers()->get<DarkThemeProvider>()->setDarkTheme(!dark);
        QCOMPARE(app.themeApp()->isDark(), !dark);
        QCOMPARE(QApplication::palette().color(QPalette::Window), Styles::themeData(!dark).canvasColor);
    }

    // Pins the light and dark theme values, so any change to the values in Styles::themeData must
    // be mirrored here.
    void themeTable() {
        const ThemeData light = Styles::themeData(false);
        const ThemeData dark = Styles::themeData(true);
        QCOMPARE(light.primaryColor, QColor(0xFFFFFBF6));
        QCOMPARE(dark.primaryColor, QColor(0xFF222227));
        QCOMPARE(light.canvasColor, QColor(0xFFFAFAFA));
        QCOMPARE(dark.canvasColor, QColor(Qt::black));
        QCOMPARE(light.cardColor, QColor(Qt::white));
        QCOMPARE(dark.cardColor, QColor(0xFF151515));
        QCOMPARE(light.bodyTextColor, QColor(Qt::black));
        QCOMPARE(dark.bodyTextColor, QColor(0xFFF5F5F5));
        QCOMPARE(light.bodyFontFamily, QStringLiteral("Outfit"));
        QCOMPARE(light.schemeBackground, QColor(0xFFFFFBF6));
    }
};

TDL_TEST_MAIN(FrameTest)
#include "tst_Frame.moc"
