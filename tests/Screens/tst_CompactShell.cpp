// The compact main shell against the backend double, online and offline: the page of each tab
// without a connection, "Go to Bookshelf", and a change of the connection, which starts the tabs
// again at their roots and keeps the selected tab.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomButton.h"
#include "LanguageChange.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Screens/Collections/BookshelfScreen.h"
#include "Screens/Collections/EmptyBookShelfWidget.h"
#include "Screens/Collections/FavoriteWidgetForEmptyScreen.h"
#include "Screens/Collections/FavouriteScreen.h"
#include "Screens/Collections/VornProfileScreen.h"
#include "Screens/Home/HomeScreen.h"
#include "Screens/Home/HomeScreenComponent.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Screens/Shell/NoInternetScreen.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// Each test starts from a fresh ScreenFixture built in init. It ends in cleanup, which puts the
// languages and the monitor factory back, so no test sees the connection state or language another
// one left.
class CompactShellTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    // The shell on the root navigator, its four pages built.
    BottomNavigationBarScreen* openShell() {
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        // Waits up to 2000 ms for each of the four tab pages to exist and returns nullptr if one
        // never appears, which is why every caller checks the result with QVERIFY before using it.
        for (int i = 0; i < 4; ++i)
            if (!QTest::qWaitFor([shell, i] { return shell->page(i) != nullptr; }, 2000))
                return nullptr;
        return shell;
    }
    // The screen a tab shows: its page, or the top of its navigator.
    static QWidget* shownIn(BottomNavigationBarScreen* shell, int tab) {
        QWidget* page = shell->page(tab);
        // Online, a tab page is a Navigator whose top page is the screen shown; offline, the page
        // is the screen itself, so it is returned as is.
        if (auto* navigator = qobject_cast<Navigator*>(page))
            return navigator->currentPage();
        return page;
    }
    // A null page gives an empty name, so a comparison fails with a readable difference instead of
    // a crash.
    static QString nameOf(const QWidget* page) { return page ? page->objectName() : QString(); }
    // The texts a screen shows: its labels, its buttons and its fields' hints.
    static QStringList textsOf(const QWidget* screen) {
        QStringList texts;
        if (!screen)
            return texts;
        // findChildren searches all descendants, so the texts of nested widgets count too. The
        // list holds labels first, then buttons, then field hints, and is empty for a null screen.
        for (const QLabel* label : screen->findChildren<QLabel*>())
            texts << label->text();
        for (const TapButton* button : screen->findChildren<TapButton*>())
            texts << button->text();
        for (const QLineEdit* field : screen->findChildren<QLineEdit*>())
            texts << field->placeholderText();
        return texts;
    }
    static QWidget* namedPage(const QString& name) {
        // A bare widget known only by its object name, pushed inside a tab so the test can see
        // whether it survives a connection change.
        auto* page = new QWidget();
        page->setObjectName(name);
        return page;
    }

private Q_SLOTS:
    void init() {
        // The factory is set before the fixture builds any provider. So the ConnectivityProvider
        // created later watches a FakeNetworkMonitor, whose current instance the tests switch
        // online and offline.
        ConnectivityProvider::setMonitorFactory([] { return std::make_unique<FakeNetworkMonitor>(); });
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        // Loaded, so that the tab roots shown online do not start the loading sequence again.
        f->providers.get<RecommendationProvider>()->recommendationList.emplace();
    }
    void cleanup() {
        // Languages and localizations go back to English before the fixture is destroyed, and the
        // factory is cleared last so a later test does not inherit the fake monitor.
        changeSystemLanguages({});
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
        f.reset();
        ConnectivityProvider::setMonitorFactory({});
    }

    // Offline, Home and Favourites show the no-connection page, whose "Go to Bookshelf" selects
    // the Bookshelf tab with the offline bookshelf; Bookshelf and Profile show their offline forms.
    void offlinePageOfEachTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        // Tab indexes 0 to 3 are Home, Bookshelf, Favourites and Profile. The expected name is the
        // object name of the page itself, not of a navigator.
        QTest::newRow("home") << 0 << "NoInternetScreen";
        QTest::newRow("bookshelf") << 1 << "VornBookshelfScreen";
        QTest::newRow("favourites") << 2 << "NoInternetScreen";
        QTest::newRow("profile") << 3 << "VornProfileScreen";
    }
    void offlinePageOfEachTab() {
        QFETCH(int, tab);
        QFETCH(QString, page);
        // Asking for the provider builds it, and with it FakeNetworkMonitor::current, which must
        // exist before it is set offline. The shell is opened afterwards, so it starts offline.
        f->providers.get<ConnectivityProvider>();
        FakeNetworkMonitor::current->setOnline(false);
        BottomNavigationBarScreen* shell = openShell();
        QVERIFY(shell);
        shell->setCurrentIndex(tab);
        QCOMPARE(nameOf(shell->page(tab)), page);
        QTRY_VERIFY(shell->page(tab)->isVisible());
        auto* noConnection = qobject_cast<NoInternetScreen*>(shell->page(tab));
        // Only the Home and Favourites rows get a no-connection page; the other rows end after
        // their offline form is checked.
        if (!noConnection)
            return;
        QTest::mouseClick(noConnection->bookshelfButton(), Qt::LeftButton);
        // The click alone must select tab 1 and show its offline bookshelf, hiding the
        // no-connection page it came from.
        QCOMPARE(shell->currentIndex(), 1);
        QCOMPARE(nameOf(shell->page(1)), QStringLiteral("VornBookshelfScreen"));
        QTRY_VERIFY(shell->page(1)->isVisible());
        QVERIFY(!noConnection->isVisible());
    }

    // A change of the system's languages while a compact screen or dialog is open gives its texts
    // again in the language it resolves to; what the user typed stays.
    void aChangeOfLanguageRebuildsTheScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        QTest::newRow("home bar") << "home"
                                  << "Home"
                                  << "Accueil";
        QTest::newRow("home shelf heading") << "home"
                                            << "View all >"
                                            << "Voir tout >";
        QTest::newRow("home search, typed text stays") << "homeSearch"
                                                       << "No data found"
                                                       << "Aucune donnée disponible";
        QTest::newRow("favourites bar") << "favourites"
                                        << "Favorites"
                                        << "Favoris";
        QTest::newRow("favourites search hint") << "favourites"
                                                << "Search (Title, Author, ISBN)"
                                                << "Recherche (Titre, Auteur, ISBN)";
        QTest::newRow("bookshelf bar") << "bookshelf"
                                       << "Bookshelf"
                                       << "Bibliothèque";
        QTest::newRow("offline profile") << "profile"
                                         << "Personal Info"
                                         << "Informations personnelles";
        QTest::newRow("no connection") << "offline"
                                       << "Go to Bookshelf"
                                       << "Aller à la bibliothèque";
        QTest::newRow("no favourites yet") << "noFavourites"
                                           << "View Top Picks"
                                           << "Voir les meilleurs choix";
        QTest::newRow("empty bookshelf") << "emptyShelf"
                                         << "Download now"
                                         << "Télécharger maintenant";
        QTest::newRow("exit dialog open") << "exitDialog"
                                          << "Do you want to exit the app?"
                                          << "Voulez-vous quitter l'application?";
    }
    void aChangeOfLanguageRebuildsTheScreens() {
        QFETCH(QString, screen);
        QFETCH(QString, english);
        QFETCH(QString, french);
        // The run starts in English, so the English texts must show before the French ones are
        // asked for.
        changeSystemLanguages({QStringLiteral("en-US")});
        QPointer<QWidget> shown;
        QLineEdit* typed = nullptr;
        if (screen.startsWith(QLatin1String("home"))) {
            auto* home = new HomeScreen();
            // Home screens are pushed on the tab navigator right away. The test then waits until
            // the component stops loading, because the texts it checks appear only once loading
            // ends.
            f->tab->push(home);
            QTRY_VERIFY(!home->component()->isLoading());
            if (screen == QLatin1String("homeSearch")) {
                // The homeSearch row types "zzz" into the search field, and that text must survive
                // each rebuild; its row expects the no-data text to show.
                typed = home->component()->searchField();
                QTest::keyClicks(typed, QStringLiteral("zzz"));
            }
            shown = home;
        } else if (screen == QLatin1String("favourites")) {
            shown = new FavouriteScreen();
        } else if (screen == QLatin1String("bookshelf")) {
            shown = new BookshelfScreen();
        } else if (screen == QLatin1String("profile")) {
            shown = new VornProfileScreen();
        } else if (screen == QLatin1String("offline")) {
            // An empty callback is enough, since only the screen's texts are checked.
            shown = new NoInternetScreen([] {});
        } else if (screen == QLatin1String("noFavourites")) {
            shown = new FavoriteWidgetForEmptyScreen();
        } else if (screen == QLatin1String("emptyShelf")) {
            shown = new EmptyBookShelfWidget(false);
        } else {
            auto* shell = new BottomNavigationBarScreen();
            f->root->push(shell);
            // ask wraps showExitPopup in a task that is started and never awaited, so the test
            // goes on while the dialog waits for an answer.
            auto ask = [](QCoro::Task<bool> question) -> QCoro::Task<> { co_await std::move(question); };
            ask(shell->showExitPopup());
            // The assignment inside the condition runs again on each retry, until the shell holds
            // a visible dialog named exitDialog.
            QTRY_VERIFY((shown = shell->findChild<QDialog*>(QStringLiteral("exitDialog"))) &&
                        shown->isVisible());
        }
        // Only screens without a parent are pushed on the tab navigator: the Home screens are
        // already there, and the dialog is a child of the shell.
        if (!shown->parentWidget())
            f->tab->push(shown);
        // Retried until the English text shows; on failure the message lists every text found,
        // joined by '|'.
        QTRY_VERIFY2(textsOf(shown).contains(english), qPrintable(textsOf(shown).join(QLatin1Char('|'))));
        QVERIFY(!textsOf(shown).contains(french));

        changeSystemLanguages({QStringLiteral("fr-CA")});
        // fr-CA resolves to French, so the same widgets must now show the French text and no
        // longer the English one.
        QTRY_VERIFY2(textsOf(shown).contains(french), qPrintable(textsOf(shown).join(QLatin1Char('|'))));
        QVERIFY(!textsOf(shown).contains(english));
        if (typed)
            QCOMPARE(typed->text(), QStringLiteral("zzz"));

        // A second English tag, different from the first, must bring the English texts back.
        changeSystemLanguages({QStringLiteral("en-GB")});
        QTRY_VERIFY(textsOf(shown).contains(english));
        if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
            // Rejecting closes the dialog. The wait ends once the QPointer is cleared, which means
            // the dialog object was deleted before the next row.
            dialog->reject();
            QTRY_VERIFY(!shown);
        }
    }

    // Going offline and back starts every tab again at its root (the pages opened inside a tab
    // are gone), while the selected tab stays selected and shown.
    void aConnectionChangeStartsTheTabsAgain() {
        BottomNavigationBarScreen* shell = openShell();
        QVERIFY(shell);
        auto* home = qobject_cast<Navigator*>(shell->page(0));
        auto* profile = qobject_cast<Navigator*>(shell->page(3));
        QVERIFY(home && profile);
        // The pages pushed in Home and Profile stand for screens opened inside a tab, and they
        // must be gone after the connection comes back.
        home->push(namedPage(QStringLiteral("opened in Home")));
        profile->push(namedPage(QStringLiteral("opened in Profile")));
        shell->setCurrentIndex(3);
        QCOMPARE(nameOf(shownIn(shell, 3)), QStringLiteral("opened in Profile"));

        FakeNetworkMonitor::current->setOnline(false);
        // Offline, tab 3 becomes the offline profile page rather than a navigator, and QTRY waits
        // for that switch. The selected index stays 3.
        QTRY_COMPARE(nameOf(shell->page(3)), QStringLiteral("VornProfileScreen"));
        QCOMPARE(nameOf(shell->page(0)), QStringLiteral("NoInternetScreen"));
        QCOMPARE(shell->currentIndex(), 3);
        QTRY_VERIFY(shell->page(3)->isVisible());

        FakeNetworkMonitor::current->setOnline(true);
        // Waiting until tab 3 is a Navigator again shows that the online pages have been rebuilt.
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(3)));
        // Every tab must be a navigator holding only its root: depth 1, with the root's object
        // name, so the named pages pushed earlier are gone. Online, the profile root is named
        // ProfileScreen.
        for (const auto& [tab, root] : {std::pair{0, "HomeScreen"}, std::pair{1, "BookshelfScreen"},
                                        std::pair{2, "FavouriteScreen"}, std::pair{3, "ProfileScreen"}}) {
            auto* navigator = qobject_cast<Navigator*>(shell->page(tab));
            QVERIFY(navigator);
            QCOMPARE(navigator->depth(), 1);
            QCOMPARE(nameOf(navigator->currentPage()), QString::fromLatin1(root));
        }
        QCOMPARE(shell->currentIndex(), 3);
        QTRY_VERIFY(shell->page(3)->isVisible());
        // Only the selected tab is visible, and the root navigator still has the shell on top, so
        // the change pushed nothing over it.
        QVERIFY(!shell->page(0)->isVisible());
        QCOMPARE(f->root->currentPage(), shell);
    }
};

TDL_TEST_MAIN(CompactShellTest)
#include "tst_CompactShell.moc"
