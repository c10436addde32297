/*
 * Gives the bookshelf tab its own navigator: generate returns a builder that ignores the route
 * settings and makes a new bookshelf screen, and the constructor pushes the tab root so the tab
 * starts on it.
 */
#include "BookShelfScreenDesktopNavigator.h"

#include "Desktop/Collections/BookShelfScreenDesktop.h"
#include "Shared/RouteNames.h"

BookShelfScreenDesktopNavigator::BookShelfScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&BookShelfScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("BookShelfScreenDesktopNavigator"));
    pushNamed(RouteNames::tabRoot);
}

RouteBuilder BookShelfScreenDesktopNavigator::generate(const RouteSettings&) {
    return [](const RouteSettings&) -> QWidget* { return new BookShelfScreenDesktop(); };
}
