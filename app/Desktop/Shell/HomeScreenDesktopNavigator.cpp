/*
 * Gives the home tab its own navigator, starting at the tab root. generate chooses its builder by
 * route name: the desktop book page name builds a book page with default fields, and every other
 * name builds the home screen with TabRootReload installed under "Home".
 */
#include "HomeScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Shared/RouteNames.h"

HomeScreenDesktopNavigator::HomeScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&HomeScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("HomeScreenDesktopNavigator"));
    pushNamed(RouteNames::tabRoot);
}

RouteBuilder HomeScreenDesktopNavigator::generate(const RouteSettings& settings) {
    // A named push of this route gets empty BookPageFields; UNIListDesktop instead pushes a page
    // it has already built, with this name only in the route settings.
    if (settings.name == RouteNames::bookPageScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new BookPageScreenDesktop(BookPageFields{}); };
    return [](const RouteSettings&) -> QWidget* {
        auto* home = new HomeScreenDesktop();
        TabRootReload::install(home, QStringLiteral("Home"));
        return home;
    };
}
