/*
 * Drives the shell's flows in MyApp against ShellDouble, with the loading steps replaced by
 * recording steps that log each step to m_recorder. Its events hold a step's name when it starts
 * and "name:end" when it finishes, and the cases fill its delays, failing set and record fields to
 * shape a run. init pins the language to English, clears preferences, reports online, installs
 * fresh recording steps, clears the double and sets the tab-root wait; cleanup destroys the app
 * and restores the real steps and the language. The cases cover the start-up decision, the loading
 * sequence's order and failures, the main shell's tabs, offline pages and theme, the tab roots'
 * timed return to the start, and the no-connection screen.
 */
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/NetworkImageLoader.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Components/ToastOverlay.h"
#include "Desktop/Shell/NavigationRail.h"
#include "Desktop/Shell/NoInternetScreenDesktop.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "LogCapture.h"
#include "MyApp.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/LoadingSequence.h"
#include "Providers/LoadingSteps.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "Providers/StartupDecision.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Services/ShellRequest.h"
#include "Shared/Info/WelcomeWidgetDesktop.h"
#include "Shared/Navigator.h"
#include "ShellDouble.h"
#include "ShellFixture.h"
#include "TestData.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"
#include "l10n/L10n.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace ShellFixture;

class ShellFlowTest : public QObject {
    Q_OBJECT
private:
    ShellDouble m_double;
    // Replaced by a fresh Recorder in init, so events, delays and failing steps never carry over
    // between cases.
    Recorder m_recorder;
    std::unique_ptr<MyApp> m_app;

    Navigator* root() const { return m_app->themeApp()->rootNavigator(); }
    // The returned pointer is owned by m_app and lives until cleanup or the next startApp.
    MyApp* startApp() {
        m_app = std::make_unique<MyApp>();
        m_app->resize(1280, 800);
        m_app->show();
        return m_app.get();
    }
    // Skips the decision: once the splash has had its first draw, the root page is replaced by a
    // new shell, which the navigator then holds.
    VerticalNavigationBarScreenDesktop* openShell() {
        // The splash starts its decision (and the connection check) once it has been drawn.
        if (QTest::qWaitForWindowExposed(m_app.get()))
            QCoreApplication::processEvents();
        auto* shell = new VerticalNavigationBarScreenDesktop();
        root()->pushReplacement(shell, {});
        // QTRY_VERIFY returns from its function on failure, which only works in a void function,
        // so it is wrapped in a lambda to let openShell return the shell.
        [&] { QTRY_VERIFY(shell->currentPage()); }();
        return shell;
    }
    static Navigator* tabNavigator(VerticalNavigationBarScreenDesktop* shell) {
        // Null when the current page is not a navigator, for example the no-connection screen.
        return qobject_cast<Navigator*>(shell->currentPage());
    }
    QString toastText() const {
        return ToastOverlay::instance()->isShowing() ? ToastOverlay::instance()->text() : QString();
    }
    // Drops the "name:end" entries and leaves the steps in the order they started.
    QStringList startedEvents() const {
        QStringList list;
        for (const QString& e : m_recorder.events)
            if (!e.endsWith(QLatin1String(":end")))
                list << e;
        return list;
    }

private Q_SLOTS:
    void initTestCase() {
        ShellRequest::setApiRoot(m_double.apiRoot());
        // Set once here: every case that starts a session gets id "s1".
        m_double.setReply(QStringLiteral("student-insights"), {200, "{\"insight_id\":\"s1\"}"});
        VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(false);
        // A 60 s period keeps heartbeat ticks out of every case.
        SessionDurationProvider::setHeartbeatIntervalForTesting(60000);
    }
    void init() {
        // The languages are the tests' own, whatever the machine's are.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        clearPreferences();
        startOnline(true);
        m_recorder = Recorder();
        // Installed anew for each case, because cleanup puts the real steps back.
        LoadingSteps::replace(recordingSteps(&m_recorder));
        m_double.clear();
        // A wait of 0 leaves the real 3000 ms wait in force, which theRealWaitIsThreeSeconds
        // relies on; the cases that test the return set a short wait of their own.
        TabRootReload::setWaitForTesting(0);
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }
    void cleanup() {
        m_app.reset();
        LoadingSteps::reset();
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // --- The start-up decision -------------------------------------------------------------

    // Both layouts' splash screens decide alike; the compact one's targets are its own screens.
    void startupDecision_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("next");
        // Without an identity the result is sign-in whatever the connection; an empty identity
        // counts as none; a stored identity leads to loading when online and straight to the shell
        // when offline.
        QTest::newRow("no identity, online") << false << QString() << true << "LoginScreenDesktop";
        QTest::newRow("no identity, offline") << false << QString() << false << "LoginScreenDesktop";
        QTest::newRow("empty identity") << false << "" << true << "LoginScreenDesktop";
        QTest::newRow("identity, online") << false << "id-1" << true << "LoadingScreenDesktop";
        QTest::newRow("identity, offline")
            << false << "id-1" << false << "VerticalNavigationBarScreenDesktop";
        QTest::newRow("compact, no identity, online") << true << QString() << true << "OnboardingScreen";
        QTest::newRow("compact, no identity, offline") << true << QString() << false << "OnboardingScreen";
        QTest::newRow("compact, identity, online") << true << "id-1" << true << "LoadingScreen";
        QTest::newRow("compact, identity, offline") << true << "id-1" << false << "BottomNavigationBarScreen";
    }
    void startupDecision() {
        QFETCH(bool, compact);
        QFETCH(QString, identity);
        QFETCH(bool, online);
        QFETCH(QString, next);
        // A null identity stores nothing, and "" stores an empty identity with no credential or
        // id; only a non-empty identity gets the credential and the id "42".
        if (!identity.isNull())
            store(QStringLiteral("userIdentity"), identity);
        if (!identity.isEmpty()) {
            store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
            store(QStringLiteral("userID"), QStringLiteral("42"));
        }
        startOnline(online);
        // Holding the first step keeps the loading screen on top long enough for topName to read
        // it before the shell replaces it.
        m_recorder.delays.insert(QStringLiteral("recommendations"), 10000); // hold the loading screen
        startApp();
        // The compact splash takes the start's place before the start has decided anything.
        if (compact)
            root()->pushReplacementNamed(QStringLiteral("SplashScreen"));
        // Checked before the event loop runs, so the splash is still the only page.
        QCOMPARE(pageNames(root()), QStringList{compact ? "SplashScreen" : "SplashScreenDesktop"});
        QTRY_COMPARE(topName(root()), next);
        // Depth 1: each move replaced the page rather than pushing onto it.
        QCOMPARE(root()->depth(), 1);
        if (next == QLatin1String("VerticalNavigationBarScreenDesktop")) {
            // Offline: the shell opens at once, and nothing is requested.
            QTest::qWait(50);
            QCOMPARE(m_recorder.events, QStringList());
            QCOMPARE(m_double.requests().size(), 0);
            auto* shell = qobject_cast<VerticalNavigationBarScreenDesktop*>(root()->currentPage());
            QTRY_VERIFY(shell->currentPage());
            QCOMPARE(shell->currentPage()->objectName(), QStringLiteral("NoInternetScreenDesktop"));
        } else if (next == QLatin1String("BottomNavigationBarScreen")) {
            QTest::qWait(50);
            QCOMPARE(m_recorder.events, QStringList());
            QCOMPARE(m_double.requests().size(), 0);
            auto* shell = qobject_cast<BottomNavigationBarScreen*>(root()->currentPage());
            // page(0) is the home tab, which shows the no-connection page when offline.
            QTRY_VERIFY(shell->page(0));
            QCOMPARE(shell->currentIndex(), 0);
            QCOMPARE(shell->page(0)->objectName(), QStringLiteral("NoInternetScreen"));
        }
    }

    // The splash's first frame is drawn before any font is loaded. Its texts follow at once, in
    // their own fonts, and nothing of the frame moves when they appear.
    void splashTextsFollowItsFirstFrame() {
        const QString data = TestData::bundleDataDir();
        if (!QFile::exists(data + QStringLiteral("/assets/fonts/outfit-latin-400-normal.ttf")))
            QSKIP("the build has no Outfit font (the npm registry was not reached)");
        // The scope guard restores the default data directory on every exit, a failed QVERIFY
        // included.
        AppPaths::setDataDirForTesting(data);
        const auto restore = qScopeGuard([] { AppPaths::setDataDirForTesting(QString()); });
        QWidget window;
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* splash = new SplashScreenDesktop(); // without the frame's holders: no decision
        layout->addWidget(splash);
        auto* welcome = splash->findChild<WelcomeWidgetDesktop*>();
        auto* progress = splash->findChild<CustomProgressIndicatorDesktop*>();
        QVERIFY(welcome && progress);
        const QList<QLabel*> texts{splash->loadingLabel(), welcome->welcomeLabel(), welcome->productLabel()};
        window.show();
        // Lays the window out at once, so that sizes and positions read before the window is
        // exposed are final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!splash->textsShown());
        QVERIFY(!welcome->textsShown());
        for (const QLabel* text : texts)
            QVERIFY(!text->isVisible());
        // The progress indicator's place before the texts appear, compared with its place at the
        // end.
        const QRect progressAt(progress->mapTo(splash, QPoint(0, 0)), progress->size());

        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(splash->textsShown());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QLabel* text : texts) {
            QVERIFY(text->isVisible());
            QCOMPARE(QFontInfo(text->font()).family(), QStringLiteral("Outfit"));
            // At least the hint's width, so no text is cut; the height must match the hint
            // exactly.
            QVERIFY(text->width() >= text->sizeHint().width());
            QCOMPARE(text->height(), text->sizeHint().height());
        }
        QCOMPARE(QRect(progress->mapTo(splash, QPoint(0, 0)), progress->size()), progressAt);
    }

    // The decision itself needs no widget: the frame's holders and the screen's lifetime.
    void decisionWithoutWidgets_data() {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("next");
        QTest::newRow("no identity") << QString() << true << int(StartupDecision::Next::SignIn);
        QTest::newRow("online") << "id-1" << true << int(StartupDecision::Next::Loading);
        QTest::newRow("offline") << "id-1" << false << int(StartupDecision::Next::MainShell);
    }
    void decisionWithoutWidgets() {
        QFETCH(QString, identity);
        QFETCH(bool, online);
        QFETCH(int, next);
        if (!identity.isNull())
            store(QStringLiteral("userIdentity"), identity);
        startOnline(online);
        Providers providers;
        // A bare QObject stands for the screen; while it lives, the decision returns a value.
        QObject screen;
        const auto decided = QCoro::waitFor(StartupDecision::getRoutes(providers, &screen));
        QVERIFY(decided.has_value());
        QCOMPARE(int(*decided), next);
    }

    // --- The loading sequence --------------------------------------------------------------

    void aSequenceWhoseScreenIsGoneStops_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("desktop") << int(LoadingSequence::Layout::Desktop);
        QTest::newRow("compact") << int(LoadingSequence::Layout::Compact);
    }
    // The screen is deleted while the first step is still running, and the sequence must then end
    // as Stopped without running any later step.
    void aSequenceWhoseScreenIsGoneStops() {
        QFETCH(int, layout);
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        // The 50 ms delay keeps the recommendations step running while the screen is deleted.
        m_recorder.delays.insert(QStringLiteral("recommendations"), 50);
        Providers providers;
        auto* screen = new QObject();
        // The task starts running here; it is awaited only after the screen is gone.
        auto run = LoadingSequence::initializeServices(providers, screen, LoadingSequence::Layout(layout));
        QTRY_VERIFY(m_recorder.events.contains("recommendations"));
        delete screen;
        const LoadingSequence::Outcome outcome = QCoro::waitFor(std::move(run));
        QCOMPARE(outcome.kind, LoadingSequence::Outcome::Kind::Stopped);
        // Nothing after the recommendations: no request, no profile record, no session.
        QCOMPARE(m_recorder.events, (QStringList{"recommendations", "recommendations:end"}));
        // Gives a late session request time to arrive, so its absence means something.
        QTest::qWait(50);
        QCOMPARE(m_double.requests(QStringLiteral("student-insights")).size(), 0);
    }

    void loadingRunsTheRequestsInOrderAndOpensTheShell() {
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        // Record values the session must use instead of the stored id 42.
        m_recorder.recordId = 77;
        m_recorder.recordEmail = QStringLiteral("reader@example.org");
        m_recorder.delays.insert(QStringLiteral("recommendations"), 30);
        // The university step runs longer than the others, so it ends last and the profile must
        // wait for it.
        m_recorder.delays.insert(QStringLiteral("university"), 40);
        startApp();
        QTRY_COMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
        // The desktop run has no topPicks step and records its downloads step with 50 where the
        // compact run records 25; 42 is the stored user id.
        QCOMPARE(startedEvents(), (QStringList{"recommendations", "search", "user", "downloads:50:42",
                                               "favorites", "readingLists", "university", "profile"}));
        // The recommendations run alone, before the others; the profile is stored after all.
        QCOMPARE(m_recorder.events.indexOf("recommendations:end"), 1);
        QVERIFY(m_recorder.events.indexOf("profile") > m_recorder.events.indexOf("university:end"));
        // The session starts with the user record's id and e-mail.
        QTRY_COMPARE(m_double.requests(QStringLiteral("student-insights")).size(), 1);
        QCOMPARE(m_double.requests(QStringLiteral("student-insights")).first().body,
                 QByteArray("{\"user_id\":\"77\",\"user_email\":\"reader@example.org\"}"));
    }

    // No record id or e-mail is set on the recorder, so the session takes the stored userID and
    // sends an empty e-mail.
    void sessionFallsBackToTheStoredUserId() {
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        startApp();
        QTRY_COMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
        QTRY_COMPARE(m_double.requests(QStringLiteral("student-insights")).size(), 1);
        QCOMPARE(m_double.requests(QStringLiteral("student-insights")).first().body,
                 QByteArray("{\"user_id\":\"42\",\"user_email\":\"\"}"));
    }

    // A user-record or reading-list failure stops the run before the profile step; a profile
    // failure happens in that step itself.
    void aFailedRequestShowsTheToastAndTheScreenStays_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("user record") << "user";
        QTest::newRow("reading lists") << "readingLists";
        QTest::newRow("profile record") << "profile";
    }
    void aFailedRequestShowsTheToastAndTheScreenStays() {
        QFETCH(QString, failing);
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        m_recorder.failing.insert(failing);
        // The slow university step still finishing shows that the toast waits for all requests
        // rather than the first failure.
        m_recorder.delays.insert(QStringLiteral("university"), 60);
        LogCapture log;
        startApp();
        QTRY_VERIFY(log.contains(QStringLiteral("error at loading screen")));
        QCOMPARE(toastText(), QStringLiteral("Something went wrong!"));
        // The combined wait ends only after every request has finished.
        QVERIFY(m_recorder.events.contains("university:end"));
        QTest::qWait(100);
        // After a failure the loading screen stays the only page and no session is started.
        QCOMPARE(pageNames(root()), QStringList{"LoadingScreenDesktop"});
        QCOMPARE(m_double.requests(QStringLiteral("student-insights")).size(), 0);
        if (failing != QLatin1String("profile"))
            QVERIFY(!m_recorder.events.contains("profile"));
    }

    // An identity is always stored; a user id that is not a number, or a missing id or credential,
    // must send the start to sign-in without running any step.
    void unusableStoredCredentialsLeadToSignIn_data() {
        QTest::addColumn<QString>("credential");
        QTest::addColumn<QString>("userId");
        QTest::newRow("user id not a number") << "cred-1"
                                              << "abc";
        QTest::newRow("user id missing") << "cred-1" << QString();
        QTest::newRow("credential missing") << QString() << "42";
    }
    void unusableStoredCredentialsLeadToSignIn() {
        QFETCH(QString, credential);
        QFETCH(QString, userId);
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        if (!credential.isNull())
            store(QStringLiteral("userCredential"), credential);
        if (!userId.isNull())
            store(QStringLiteral("userID"), userId);
        startApp();
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
        QCOMPARE(m_recorder.events, QStringList());
    }

    // The compact run adds topPicks after the recommendations, records its downloads step with 25,
    // runs no university step and starts no session.
    void compactLoadingLoadsTopPicksAndStartsNoSession() {
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        startApp();
        root()->pushReplacementNamed(QStringLiteral("SplashScreen"));
        QTRY_COMPARE(topName(root()), QStringLiteral("BottomNavigationBarScreen"));
        QStringList started = startedEvents();
        // The desktop splash of the start may have begun its own run before being replaced.
        started.erase(std::remove_if(started.begin(), started.end(),
                                     [](const QString& e) { return e == "university"; }),
                      started.end());
        // Compared from the last "recommendations" on, which drops whatever the desktop splash
        // recorded before it was replaced.
        QCOMPARE(started.mid(started.lastIndexOf("recommendations")),
                 (QStringList{"recommendations", "topPicks", "search", "user", "downloads:25:42", "favorites",
                              "readingLists", "profile"}));
        QTest::qWait(50);
        QCOMPARE(m_double.requests(QStringLiteral("student-insights")).size(), 0);
    }

    void compactFailureToastFollowsTheLanguage() {
        store(QStringLiteral("userIdentity"), QStringLiteral("id-1"));
        store(QStringLiteral("userCredential"), QStringLiteral("cred-1"));
        store(QStringLiteral("userID"), QStringLiteral("42"));
        m_recorder.failing.insert(QStringLiteral("topPicks"));
        // The 10 s delay keeps the desktop start from reaching anything beyond its first step.
        m_recorder.delays.insert(QStringLiteral("recommendations"), 10000); // hold the desktop start
        startApp();
        // Set after start(), so the toast's language follows the current setting at the time of
        // failure rather than at start.
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        // The compact run gets a recommendations step that returns at once, so it is not held by
        // the 10 s delay and reaches the failing topPicks step.
        LoadingSteps::current().fetchRecommendations = [](Providers&) -> QCoro::Task<> { co_return; };
        root()->pushReplacementNamed(QStringLiteral("SplashScreen"));
        QTRY_COMPARE(toastText(), QString::fromUtf8("Quelque chose s'est mal passé"));
        // The compact loading screen stays after the failure.
        QCOMPARE(topName(root()), QStringLiteral("LoadingScreen"));
    }

    // --- The main shell --------------------------------------------------------------------

    void goingOfflineOnHomeAndBack() {
        // With recommendations marked loaded, no tab root's return to the start is due during the
        // case.
        m_recorder.recommendationsLoaded = true;
        startApp();
        auto* shell = openShell();
        Navigator* home = tabNavigator(shell);
        QCOMPARE(home->objectName(), QStringLiteral("HomeScreenDesktopNavigator"));
        home->pushNamed(QStringLiteral("bookPageScreenDesktop"));
        QCOMPARE(pageNames(home), (QStringList{"HomeScreenDesktop", "BookPageScreenDesktop"}));
        // The rail stays beside a screen opened inside the tab.
        QVERIFY(shell->rail()->isVisible());

        // Going offline replaces the tab's navigator with the no-connection page at once.
        setOnline(false);
        QCOMPARE(shell->currentPage()->objectName(), QStringLiteral("NoInternetScreenDesktop"));
        setOnline(true);
        // Back online the tab gets a navigator holding only its root, so the pushed book page is
        // gone while the home tab stays selected.
        Navigator* again = tabNavigator(shell);
        QVERIFY(again);
        QCOMPARE(pageNames(again), QStringList{"HomeScreenDesktop"});
        QCOMPARE(shell->selectedIndex(), 0);
    }

    // A cover that could not be loaded without a connection is not asked for again while the
    // connection is away, and is asked for again once the shell is back online.
    void coversThatFailedOfflineAreAskedAgainOnline_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop shell") << false;
        QTest::newRow("compact shell") << true;
    }
    void coversThatFailedOfflineAreAskedAgainOnline() {
        QFETCH(bool, compact);
        m_recorder.recommendationsLoaded = true;
        // Offline from the start, so the first cover request fails without a connection.
        startOnline(false);
        startApp();
        QWidget* shell = nullptr;
        // The compact shell is pushed by hand, once the window is exposed, and is ready when its
        // second tab's page exists.
        if (compact) {
            QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
            auto* bottom = new BottomNavigationBarScreen();
            root()->pushReplacement(bottom, {});
            QTRY_VERIFY(bottom->page(1));
            shell = bottom;
        } else {
            shell = openShell();
        }
        // Each row uses its own address, so one row's failed entry cannot serve the other.
        const QString address =
            m_double.url(QStringLiteral("/images/gone-%1.png").arg(compact ? "compact" : "desktop"))
                .toString();
        const int before = NetworkImageLoader::requestCount();
        auto* offline = new CustomNetworkImage(address, shell);
        QTRY_COMPARE(offline->state(), CustomNetworkImage::State::Failed);
        // The same address while still offline fails with no new request: the count rises by one,
        // not two.
        auto* again = new CustomNetworkImage(address, shell);
        QTRY_COMPARE(again->state(), CustomNetworkImage::State::Failed);
        QCOMPARE(NetworkImageLoader::requestCount(), before + 1);
        setOnline(true);
        // Back online the address is requested again; it still fails, because the double has no
        // such image.
        auto* online = new CustomNetworkImage(address, shell);
        QTRY_COMPARE(online->state(), CustomNetworkImage::State::Failed);
        QCOMPARE(NetworkImageLoader::requestCount(), before + 2);
    }

    void offlinePagesOfEachTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("home") << 0 << "NoInternetScreenDesktop";
        // Only the bookshelf tab has an offline page of its own; the others show the no-connection
        // screen.
        QTest::newRow("bookshelf") << 1 << "VornBookshelfDesktopScreen";
        QTest::newRow("favorites") << 2 << "NoInternetScreenDesktop";
        QTest::newRow("profile") << 3 << "NoInternetScreenDesktop";
    }
    void offlinePagesOfEachTab() {
        QFETCH(int, tab);
        QFETCH(QString, page);
        startOnline(false);
        startApp();
        auto* shell = openShell();
        shell->selectTab(tab);
        QCOMPARE(shell->currentPage()->objectName(), page);
        // The rail's selection follows a tab chosen in code.
        QCOMPARE(shell->rail()->selectedIndex(), tab);
    }

    void switchingTabsDiscardsTheStack() {
        m_recorder.recommendationsLoaded = true;
        startApp();
        auto* shell = openShell();
        tabNavigator(shell)->pushNamed(QStringLiteral("bookPageScreenDesktop"));
        // Clicking a rail tab opens it with only its root, and coming back to home likewise drops
        // the pushed book page.
        QTest::mouseClick(shell->rail()->tab(1), Qt::LeftButton);
        QCOMPARE(shell->selectedIndex(), 1);
        QCOMPARE(pageNames(tabNavigator(shell)), QStringList{"BookShelfScreenDesktop"});
        QTest::mouseClick(shell->rail()->tab(0), Qt::LeftButton);
        QCOMPARE(pageNames(tabNavigator(shell)), QStringList{"HomeScreenDesktop"});
    }

    void aThemeSwitchKeepsPushedScreens() {
        m_recorder.recommendationsLoaded = true;
        startApp();
        auto* shell = openShell();
        shell->selectTab(3);
        Navigator* profile = tabNavigator(shell);
        profile->pushNamed(QStringLiteral("AboutScreen"));
        QWidget* about = profile->currentPage();
        // The route "AboutScreen" opens the desktop about page inside the profile tab.
        QCOMPARE(about->objectName(), QStringLiteral("AboutScreenDesktop"));
        QCOMPARE(shell->rail()->backgroundColor(), QColor(Qt::white));
        // The theme switch keeps the same navigator, page and depth, and only recolours the rail.
        m_app->providers()->get<DarkThemeProvider>()->setDarkTheme(true);
        QCOMPARE(tabNavigator(shell), profile);
        QCOMPARE(profile->currentPage(), about);
        QCOMPARE(profile->depth(), 2);
        QCOMPARE(shell->rail()->backgroundColor(), QColor(Styles::darkRail));
        // Switched back, so the case ends in the light theme.
        m_app->providers()->get<DarkThemeProvider>()->setDarkTheme(false);
    }

    void profileTabOpensTheInformationPagesInsideTheTab_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        QTest::newRow("terms") << "termsOfUseScreenDesktop"
                               << "TermsOfUseDesktop";
        QTest::newRow("about") << "AboutScreen"
                               << "AboutScreenDesktop";
        QTest::newRow("profile") << "profileScreenDesktop"
                                 << "ProfileScreenDesktop";
        // An unknown route leaves the profile screen on top, while the recorded route keeps the
        // name it was given.
        QTest::newRow("unknown") << "nothing"
                                 << "ProfileScreenDesktop";
    }
    void profileTabOpensTheInformationPagesInsideTheTab() {
        QFETCH(QString, route);
        QFETCH(QString, page);
        m_recorder.recommendationsLoaded = true;
        startApp();
        auto* shell = openShell();
        shell->selectTab(3);
        tabNavigator(shell)->pushNamed(route);
        QCOMPARE(topName(tabNavigator(shell)), page);
        QCOMPARE(tabNavigator(shell)->routes().last().name, route);
        // The information pages open inside the tab; the root keeps the shell.
        QCOMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
    }

    // --- The tab roots' return to the start ------------------------------------------------

    void tabRootReturnsToTheSplashAfterItsWait() {
        // Recommendations are not loaded and nothing is stored, so after 300 ms the home root
        // returns to the start, which then goes to sign-in.
        TabRootReload::setWaitForTesting(300);
        startApp();
        auto* shell = openShell();
        Q_UNUSED(shell);
        // Half the wait: the shell must still be on top.
        QTest::qWait(150);
        QCOMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
        // Then the splash runs the decision again (no identity: sign-in).
        QTRY_VERIFY(topName(root()) == QLatin1String("SplashScreenDesktop") ||
                    topName(root()) == QLatin1String("LoginScreenDesktop"));
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
    }

    void theRealWaitIsThreeSeconds() {
        QCOMPARE(TabRootReload::desktopWaitMs, 3000);
        startApp();
        openShell();
        // 2.5 s into the real 3 s wait the shell is still on top; the return follows within the
        // next 3 s.
        QTest::qWait(2500);
        QCOMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
        QTRY_COMPARE_WITH_TIMEOUT(topName(root()), QStringLiteral("LoginScreenDesktop"), 3000);
    }

    // No return is due when the recommendations are loaded, nor on the offline bookshelf while
    // offline.
    void noReturnWhenLoadedOrOffline_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("tab");
        QTest::newRow("recommendations loaded") << true << true << 0;
        QTest::newRow("offline bookshelf, offline") << false << false << 1;
    }
    void noReturnWhenLoadedOrOffline() {
        QFETCH(bool, loaded);
        QFETCH(bool, online);
        QFETCH(int, tab);
        TabRootReload::setWaitForTesting(50);
        m_recorder.recommendationsLoaded = loaded;
        startOnline(online);
        startApp();
        auto* shell = openShell();
        shell->selectTab(tab);
        // Five times the 50 ms wait, with no return.
        QTest::qWait(250);
        QCOMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
    }

    // The home root writes each change of its visibility to the debug log, and that no return to
    // the start is due.
    void theHomeRootLogsItsVisibility() {
        // With recommendations loaded, home logs that it is visible and that no return is due.
        m_recorder.recommendationsLoaded = true;
        LogCapture log;
        startApp();
        auto* shell = openShell();
        shell->selectTab(0);
        QTRY_VERIFY(log.contains(QStringLiteral("Home visibility working")));
        QTRY_VERIFY(log.contains(QStringLiteral("net condition is not working")));
        QVERIFY(!log.contains(QStringLiteral("Home visibility not working")));
        // Selecting another tab hides home, which must then log that it is not visible.
        shell->selectTab(2);
        QTRY_VERIFY(log.contains(QStringLiteral("Home visibility not working")));
    }

    void aRootUncoveredByAPopCountsAsBecomingVisible() {
        TabRootReload::setWaitForTesting(50);
        m_recorder.recommendationsLoaded = true;
        startApp();
        auto* shell = openShell();
        shell->selectTab(2);
        Navigator* favourites = tabNavigator(shell);
        // The pushed page covers the favourites root while recommendations still count as loaded,
        // so nothing is due during the 100 ms wait.
        favourites->pushNamed(QStringLiteral("another"));
        QTest::qWait(100);
        m_recorder.recommendationsLoaded = false;
        // Popping uncovers the root; it counts as becoming visible, now finds recommendations not
        // loaded, and returns to the start after 50 ms.
        favourites->pop();
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
    }

    // --- The no-connection screen ----------------------------------------------------------

    void tryNowShowsTheToastEachTime() {
        // Offline, so the shell opens on the no-connection page.
        startOnline(false);
        startApp();
        auto* shell = openShell();
        auto* screen = qobject_cast<NoInternetScreenDesktop*>(shell->currentPage());
        QVERIFY(screen);
        QCOMPARE(screen->headingLabel()->text(), QStringLiteral("Connecting..."));
        QCOMPARE(screen->messageLabel()->text(),
                 QStringLiteral("Whoops. Slow or no internet\nconnection.Please check "
                                "your\ninternet settings."));
        LogCapture log;
        // Each click logs and shows the toast again, and the page stays in place.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(screen->tryNowButton(), Qt::LeftButton);
        QCOMPARE(log.lines().filter(QStringLiteral("Kindly connect to the internet")).size(), 3);
        QCOMPARE(toastText(), QStringLiteral("Kindly connect to the internet"));
        QCOMPARE(shell->currentPage(), screen);
    }

    void noConnectionHeadingInFrench() {
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        NoInternetScreenDesktop screen;
        // The heading is translated; the message's first line stays English.
        QCOMPARE(screen.headingLabel()->text(), QStringLiteral("De liaison..."));
        QCOMPARE(screen.messageLabel()->text().split('\n').first(),
                 QStringLiteral("Whoops. Slow or no internet"));
    }
};

TDL_TEST_MAIN(ShellFlowTest)
#include "tst_ShellFlow.moc"
