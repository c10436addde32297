#include "BookShelfScreenDesktopNavigator.h"

BookShelfScreenDesktopNavigator::BookShelfScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&BookShelfScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("BookShelfScreenDesktopNavigator"));
    pushNamed(QStringLiteral("/"));
}

RouteBuilder BookShelfScreenDesktopNavigator::generate(const RouteSettings&) {
    return Navigator::placeholder(QStringLiteral("BookShelfScreenDesktop"));
}
