#include "RouteGenerator.h"

#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

RouteBuilder RouteGenerator::generateRoute(const RouteSettings& settings) {
    if (settings.name == RouteNames::bookPageScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new BookPageScreenDesktop(BookPageFields{}); };
    if (settings.name == RouteNames::favouriteScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new FavouriteScreenDesktop(); };
    if (settings.name == RouteNames::profileScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new ProfileScreenDesktop(); };
    return [](const RouteSettings&) -> QWidget* { return new HomeScreenDesktop(); };
}
