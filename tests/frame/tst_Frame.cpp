#include "AppMain.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SummaryProvider.h"
#include "Routes/AppNavigationDesktop.h"
#include "Routes/Navigator.h"
#include "Routes/PlaceholderPage.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"

#include <QApplication>
#include <QtTest>

class FrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

    void screensFindTheFrameHolders() {
        MyApp app;
        QWidget* page = AppNavigationDesktop::navigationKey()->currentPage();
        QVERIFY(page);
        QCOMPARE(Providers::of(page), app.providers());
    }

    void startShowsTheSplashFirstAndCreatesOnlyWhatIsAskedFor() {
        QWidget view;
        MyApp* app = AppMain::main(&view);
        QVERIFY(app);
        Navigator* root = AppNavigationDesktop::navigationKey();
        QCOMPARE(root, app->themeApp()->rootNavigator());
        QCOMPARE(root->depth(), 1);
        QCOMPARE(root->routes().first().name, QStringLiteral("splashScreenDesktop"));
        auto* splash = qobject_cast<PlaceholderPage*>(root->currentPage());
        QVERIFY(splash);
        QCOMPARE(splash->screenName(), QStringLiteral("SplashScreenDesktop"));
        // A holder that no screen looks up is never created.
        QVERIFY(!app->providers()->existing<SummaryProvider>());
        QVERIFY(!app->providers()->existing<HomeProvider>());
    }
};

TDL_TEST_MAIN(FrameTest)
#include "tst_Frame.moc"
