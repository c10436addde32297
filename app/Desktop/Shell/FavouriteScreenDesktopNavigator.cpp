/*
 * Gives the favourites tab its own navigator: whatever the route, generate returns a builder for a
 * new favourites screen, and the constructor pushes the tab root so the tab opens on that screen.
 */
#include "FavouriteScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"
#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Shared/RouteNames.h"

FavouriteScreenDesktopNavigator::FavouriteScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&FavouriteScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("FavouriteScreenDesktopNavigator"));
    pushNamed(RouteNames::tabRoot);
}

RouteBuilder FavouriteScreenDesktopNavigator::generate(const RouteSettings&) {
    // TabRootReload is installed on each new favourites screen before it is handed to the
    // navigator.
    return [](const RouteSettings&) -> QWidget* {
        QWidget* favourites = new FavouriteScreenDesktop();
        TabRootReload::install(favourites);
        return favourites;
    };
}
