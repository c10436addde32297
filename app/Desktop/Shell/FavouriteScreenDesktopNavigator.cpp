#include "FavouriteScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"

FavouriteScreenDesktopNavigator::FavouriteScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&FavouriteScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("FavouriteScreenDesktopNavigator"));
    pushNamed(QStringLiteral("/"));
}

RouteBuilder FavouriteScreenDesktopNavigator::generate(const RouteSettings&) {
    return [](const RouteSettings& s) -> QWidget* {
        QWidget* favourites = Navigator::placeholder(QStringLiteral("FavouriteScreenDesktop"))(s);
        TabRootReload::install(favourites);
        return favourites;
    };
}
