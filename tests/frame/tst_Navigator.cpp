/*
 * Qt Test cases for Navigator built with the application's route table. They check which screen a
 * name opens and whether its route keeps the name and arguments, the table's size and uniqueness,
 * stack operations and their change signal, route replacement from inside a screen, and lookup
 * across nested navigators. Each test builds a fresh root navigator on a stack-allocated host
 * widget, so pages go away with the host when the test returns. screenOf identifies a built page
 * either by a placeholder's screen name or by its object name, so one comparison covers both kinds
 * of page.
 */
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLayout>
#include <QtTest>

namespace {
// Returns an empty string for a null page, so a failed lookup fails the comparison instead of
// crashing.
QString screenOf(QWidget* page) {
    auto* placeholder = qobject_cast<PlaceholderPage*>(page);
    // Built screens carry their class name as object name.
    return placeholder ? placeholder->screenName() : (page ? page->objectName() : QString());
}

// Names are looked up in AppRoutes first and fall back to RouteGenerator. The navigator is
// parented to the given widget, which owns it.
Navigator* rootNavigator(QWidget* parent) {
    return new Navigator(Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute),
                         parent);
}
} // namespace

class NavigatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the pushed name, the screen expected on top and the name the top route should
    // carry. An empty carried name also means the route holds no arguments.
    void rootLookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("carriedName");
        // Names of the table are served by it and keep their name.
        QTest::newRow("table splash") << "splashScreenDesktop"
                                      << "SplashScreenDesktop"
                                      << "splashScreenDesktop";
        QTest::newRow("table home") << "homeScreenDesktop"
                                    << "HomeScreenDesktop"
                                    << "homeScreenDesktop";
        QTest::newRow("table terms") << "termsOfUseScreenDesktop"
                                     << "TermsOfUseDesktop"
                                     << "termsOfUseScreenDesktop";
        // AboutScreen is served by the table even on the root navigator, so its route keeps its
        // name.
        QTest::newRow("compact about on root") << "AboutScreen"
                                               << "AboutScreen"
                                               << "AboutScreen";
        // The pushed name and the screen it opens differ in their prefix; this row pins that
        // mapping as it stands.
        QTest::newRow("institution screen") << "b2cLoginScreenDesktop"
                                            << "B2BLoginScreenDesktop"
                                            << "b2cLoginScreenDesktop";
        QTest::newRow("mixed case kept") << "WrongEmailDesktop"
                                         << "WrongEmailDesktop"
                                         << "WrongEmailDesktop";
        // Names the table lacks go to the generator, whose routes carry no name.
        QTest::newRow("generator book page") << "bookPageScreenDesktop"
                                             << "BookPageScreenDesktop"
                                             << "";
        QTest::newRow("generator favourites") << "favouriteScreenDesktop"
                                              << "FavouriteScreenDesktop"
                                              << "";
        QTest::newRow("generator profile") << "profileScreenDesktop"
                                           << "ProfileScreenDesktop"
                                           << "";
        // An unknown name, the root name and a name in the wrong case all end on HomeScreenDesktop
        // with no carried name. Lookup is therefore exact and case-sensitive, and
        // HomeScreenDesktop is what the generator falls back to.
        QTest::newRow("unknown name") << "noSuchScreen"
                                      << "HomeScreenDesktop"
                                      << "";
        // The readers and the compact check-email screen are built by name only with what they
        // show; without it their names fall back like any other.
        QTest::newRow("desktop reader without its request") << "PDFViewerDesktopScreen"
                                                            << "HomeScreenDesktop"
                                                            << "";
        QTest::newRow("compact reader without its request") << "PdfViewerScreen"
                                                            << "HomeScreenDesktop"
                                                            << "";
        QTest::newRow("check e-mail without an address") << "CheckEmailScreen"
                                                         << "HomeScreenDesktop"
                                                         << "";
        QTest::newRow("root name") << "/"
                                   << "HomeScreenDesktop"
                                   << "";
        QTest::newRow("case differs") << "HomeScreenDesktop"
                                      << "HomeScreenDesktop"
                                      << "";
    }
    // Pushes with argument 42. A table route keeps it, so arguments are valid exactly when a name
    // is carried. For example, "homeScreenDesktop" carries its name and 42, while "noSuchScreen"
    // carries neither.
    void rootLookup() {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        QFETCH(QString, carriedName);
        QWidget host;
        Navigator* nav = rootNavigator(&host);
        nav->pushNamed(name, 42);
        QCOMPARE(screenOf(nav->currentPage()), screen);
        QCOMPARE(nav->routes().last().name, carriedName);
        QCOMPARE(nav->routes().last().arguments.isValid(), !carriedName.isEmpty());
    }

    // Expects 32 entries. The set size equals the table size only when no name repeats, and the
    // first and last entries pin the table's order.
    void tableHasEveryRouteOnce() {
        const auto table = AppRoutes::routes();
        QCOMPARE(table.size(), 32);
        QSet<QString> names;
        for (const auto& entry : table)
            names.insert(entry.first);
        QCOMPARE(names.size(), table.size());
        QCOMPARE(table.first().first, QStringLiteral("SplashScreen"));
        QCOMPARE(table.last().first, QStringLiteral("loadingScreenDesktop"));
    }

    // Every name of the table opens its real screen.
    void everyRouteOpensARealScreen_data() {
        // One row per table entry, named after the route, so a failure report names the route that
        // broke.
        QTest::addColumn<QString>("name");
        for (const auto& entry : AppRoutes::routes())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }
    // Pushes without arguments. A PlaceholderPage here would mean the name fell through to a stub
    // instead of its own screen.
    void everyRouteOpensARealScreen() {
        QFETCH(QString, name);
        QWidget host;
        Navigator* nav = rootNavigator(&host);
        nav->pushNamed(name);
        QVERIFY(nav->currentPage());
        QCOMPARE(nav->routes().last().name, name);
        QVERIFY(!qobject_cast<PlaceholderPage*>(nav->currentPage()));
        // The screen's own first queued work runs before it goes.
        QTest::qWait(20);
    }

    // Follows the stack through push, a refused pop of the last route, pop, replacement, popUntil
    // and a full replacement.
    void stackOperations() {
        QWidget host;
        Navigator* nav = rootNavigator(&host);
        QSignalSpy changed(nav, &Navigator::changed);
        nav->pushNamed(QStringLiteral("splashScreenDesktop"));
        QVERIFY(!nav->canPop());
        QVERIFY(!nav->pop()); // the last route stays
        nav->pushNamed(QStringLiteral("loginScreenDesktop"));
        nav->pushNamed(QStringLiteral("signupScreenDesktop"), QStringLiteral("args"));
        QCOMPARE(nav->depth(), 3);
        QCOMPARE(nav->routes().last().arguments.toString(), QStringLiteral("args"));

        QPointer<QWidget> signup = nav->currentPage();
        QVERIFY(nav->pop());
        QCOMPARE(screenOf(nav->currentPage()), QStringLiteral("LoginScreenDesktop"));
        // The popped page may be deleted later rather than during pop, so the check polls.
        QTRY_VERIFY(signup.isNull()); // a popped page is discarded

        // Replaces the top login route, so depth stays 2 and splash remains at the bottom.
        nav->pushReplacementNamed(QStringLiteral("loadingScreenDesktop"));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->routes().first().name, QStringLiteral("splashScreenDesktop"));
        QCOMPARE(nav->routes().last().name, QStringLiteral("loadingScreenDesktop"));

        nav->pushNamed(QStringLiteral("homeScreenDesktop"));
        nav->pushNamed(QStringLiteral("termsOfUseScreenDesktop"));
        // Pops termsOfUseScreenDesktop and homeScreenDesktop, stopping at the first route from the
        // top whose name matches.
        nav->popUntil(withName(QStringLiteral("loadingScreenDesktop")));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(screenOf(nav->currentPage()), QStringLiteral("LoadingScreenDesktop"));

        // Replace the whole stack.
        nav->pushNamedAndRemoveUntil(QStringLiteral("loginScreenDesktop"),
                                     [](const RouteSettings&) { return false; });
        // A predicate that never matches removes every route before the push, leaving only the new
        // one.
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(screenOf(nav->currentPage()), QStringLiteral("LoginScreenDesktop"));
        // Only a lower bound is checked, so the test does not depend on how many signals compound
        // operations such as popUntil emit.
        QVERIFY(changed.count() >= 7);
    }

    // replaceRouteOf starts from any widget inside a screen and acts only while that screen's
    // route is on top of the stack.
    void aScreenReplacesItsOwnRouteOnlyWhileOnTop() {
        QWidget host;
        Navigator* nav = rootNavigator(&host);
        nav->pushNamed(QStringLiteral("onBoardScreenDesktop"));
        nav->pushNamed(QStringLiteral("loginScreenDesktop"));
        QWidget* login = nav->currentPage();
        auto* inside = new QWidget(login); // a control deep inside the screen
        // Login is replaced in place: depth stays 2, and onBoardScreenDesktop remains below it.
        Navigator::replaceRouteOf(inside, QStringLiteral("signupScreenDesktop"));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(screenOf(nav->currentPage()), QStringLiteral("SignupScreenDesktop"));
        // The screen gets a route of its own making, without the name.
        QCOMPARE(nav->routes().last().name, QString());
        QCOMPARE(nav->routes().first().name, QStringLiteral("onBoardScreenDesktop"));

        // A screen whose route is no longer the top one moves nothing.
        QWidget* signup = nav->currentPage();
        nav->pushNamed(QStringLiteral("homeScreenDesktop"));
        // The QPointer lets the test observe that replaceRouteOf deletes a page it refuses to
        // place.
        QPointer<QWidget> unused = new QWidget();
        Navigator::replaceRouteOf(signup, unused.data());
        QVERIFY(unused.isNull());
        // A route name from a screen that is no longer on top is ignored as well, so home stays on
        // top at depth 3.
        Navigator::replaceRouteOf(signup, QStringLiteral("loadingScreenDesktop"));
        QCOMPARE(nav->depth(), 3);
        QCOMPARE(screenOf(nav->currentPage()), QStringLiteral("HomeScreenDesktop"));
    }

    // A tab navigator whose generator builds only placeholders sits inside the root's page.
    // Navigator::of returns the nearest enclosing navigator, or the root one when passed true.
    void nestedNavigatorsFindTheNearestAndTheRoot() {
        QWidget host;
        Navigator* root = rootNavigator(&host);
        root->pushNamed(QStringLiteral("verticalNavigationBarScreenDesktop"));
        auto* tab = new Navigator(Navigator::generatorOnly(
            [](const RouteSettings& s) { return Navigator::placeholder(QStringLiteral("Tab:") + s.name); }));
        // Adding tab to the layout reparents it into the root's page, which is what lets
        // Navigator::of walk up from inner to both navigators.
        root->currentPage()->layout()->addWidget(tab);
        // Pushing "/" first gives the tab a base route, so AboutScreen sits above it.
        tab->pushNamed(QStringLiteral("/"));
        tab->pushNamed(QStringLiteral("AboutScreen"));
        QWidget* inner = tab->currentPage();
        QCOMPARE(screenOf(inner), QStringLiteral("Tab:AboutScreen"));
        QCOMPARE(Navigator::of(inner), tab);
        QCOMPARE(Navigator::of(inner, true), root);
        // A nested generator keeps the name and arguments it was asked for.
        QCOMPARE(tab->routes().last().name, QStringLiteral("AboutScreen"));
    }
};

TDL_TEST_MAIN(NavigatorTest)
#include "tst_Navigator.moc"
