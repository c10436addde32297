#include "BookShelfScreenDesktopNavigator.h"

#include "Desktop/Collections/BookShelfScreenDesktop.h"

BookShelfScreenDesktopNavigator::BookShelfScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&BookShelfScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("BookShelfScreenDesktopNavigator"));
    pushNamed(QStringLiteral("/"));
}

RouteBuilder BookShelfScreenDesktopNavigator::generate(const RouteSettings&) {
    return [](const RouteSettings&) -> QWidget* { return new BookShelfScreenDesktop(); };
}
