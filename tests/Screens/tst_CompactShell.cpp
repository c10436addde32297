// The compact main shell against the backend double, online and offline: the page of each tab
// without a connection, "Go to Bookshelf", and a change of the connection, which starts the tabs
// again at their roots and keeps the selected tab.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomButton.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Screens/Shell/NoInternetScreen.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"

#include <QtTest>

class CompactShellTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    // The shell on the root navigator, its four pages built.
    BottomNavigationBarScreen* openShell() {
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        for (int i = 0; i < 4; ++i)
            if (!QTest::qWaitFor([shell, i] { return shell->page(i) != nullptr; }, 2000))
                return nullptr;
        return shell;
    }
    // The screen a tab shows: its page, or the top of its navigator.
    static QWidget* shownIn(BottomNavigationBarScreen* shell, int tab) {
        QWidget* page = shell->page(tab);
        if (auto* navigator = qobject_cast<Navigator*>(page))
            return navigator->currentPage();
        return page;
    }
    static QString nameOf(const QWidget* page) { return page ? page->objectName() : QString(); }
    static QWidget* namedPage(const QString& name) {
        auto* page = new QWidget();
        page->setObjectName(name);
        return page;
    }

private Q_SLOTS:
    void init() {
        ConnectivityProvider::setMonitorFactory([] { return std::make_unique<FakeNetworkMonitor>(); });
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        // Loaded, so that the tab roots shown online do not start the loading sequence again.
        f->providers.get<RecommendationProvider>()->recommendationList.emplace();
    }
    void cleanup() {
        f.reset();
        ConnectivityProvider::setMonitorFactory({});
    }

    // Offline, Home and Favourites show the no-connection page, whose "Go to Bookshelf" selects
    // the Bookshelf tab with the offline bookshelf; Bookshelf and Profile show their offline forms.
    void offlinePageOfEachTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("home") << 0 << "NoInternetScreen";
        QTest::newRow("bookshelf") << 1 << "VornBookshelfScreen";
        QTest::newRow("favourites") << 2 << "NoInternetScreen";
        QTest::newRow("profile") << 3 << "VornProfileScreen";
    }
    void offlinePageOfEachTab() {
        QFETCH(int, tab);
        QFETCH(QString, page);
        f->providers.get<ConnectivityProvider>();
        FakeNetworkMonitor::current->setOnline(false);
        BottomNavigationBarScreen* shell = openShell();
        QVERIFY(shell);
        shell->setCurrentIndex(tab);
        QCOMPARE(nameOf(shell->page(tab)), page);
        QTRY_VERIFY(shell->page(tab)->isVisible());
        auto* noConnection = qobject_cast<NoInternetScreen*>(shell->page(tab));
        if (!noConnection)
            return;
        QTest::mouseClick(noConnection->bookshelfButton(), Qt::LeftButton);
        QCOMPARE(shell->currentIndex(), 1);
        QCOMPARE(nameOf(shell->page(1)), QStringLiteral("VornBookshelfScreen"));
        QTRY_VERIFY(shell->page(1)->isVisible());
        QVERIFY(!noConnection->isVisible());
    }

    // Going offline and back starts every tab again at its root (the pages opened inside a tab
    // are gone), while the selected tab stays selected and shown.
    void aConnectionChangeStartsTheTabsAgain() {
        BottomNavigationBarScreen* shell = openShell();
        QVERIFY(shell);
        auto* home = qobject_cast<Navigator*>(shell->page(0));
        auto* profile = qobject_cast<Navigator*>(shell->page(3));
        QVERIFY(home && profile);
        home->push(namedPage(QStringLiteral("opened in Home")));
        profile->push(namedPage(QStringLiteral("opened in Profile")));
        shell->setCurrentIndex(3);
        QCOMPARE(nameOf(shownIn(shell, 3)), QStringLiteral("opened in Profile"));

        FakeNetworkMonitor::current->setOnline(false);
        QTRY_COMPARE(nameOf(shell->page(3)), QStringLiteral("VornProfileScreen"));
        QCOMPARE(nameOf(shell->page(0)), QStringLiteral("NoInternetScreen"));
        QCOMPARE(shell->currentIndex(), 3);
        QTRY_VERIFY(shell->page(3)->isVisible());

        FakeNetworkMonitor::current->setOnline(true);
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(3)));
        for (const auto& [tab, root] : {std::pair{0, "HomeScreen"}, std::pair{1, "BookshelfScreen"},
                                        std::pair{2, "FavouriteScreen"}, std::pair{3, "ProfileScreen"}}) {
            auto* navigator = qobject_cast<Navigator*>(shell->page(tab));
            QVERIFY(navigator);
            QCOMPARE(navigator->depth(), 1);
            QCOMPARE(nameOf(navigator->currentPage()), QString::fromLatin1(root));
        }
        QCOMPARE(shell->currentIndex(), 3);
        QTRY_VERIFY(shell->page(3)->isVisible());
        QVERIFY(!shell->page(0)->isVisible());
        QCOMPARE(f->root->currentPage(), shell);
    }
};

TDL_TEST_MAIN(CompactShellTest)
#include "tst_CompactShell.moc"
