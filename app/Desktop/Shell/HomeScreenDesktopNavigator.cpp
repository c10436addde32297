#include "HomeScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"

HomeScreenDesktopNavigator::HomeScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&HomeScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("HomeScreenDesktopNavigator"));
    pushNamed(QStringLiteral("/"));
}

RouteBuilder HomeScreenDesktopNavigator::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String("bookPageScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("BookPageScreenDesktop"));
    return [](const RouteSettings& s) -> QWidget* {
        QWidget* home = Navigator::placeholder(QStringLiteral("HomeScreenDesktop"))(s);
        TabRootReload::install(home);
        return home;
    };
}
