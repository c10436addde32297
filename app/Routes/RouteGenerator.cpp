#include "RouteGenerator.h"

#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Navigator.h"

RouteBuilder RouteGenerator::generateRoute(const RouteSettings& settings) {
    if (settings.name == QLatin1String("bookPageScreenDesktop"))
        return [](const RouteSettings&) -> QWidget* { return new BookPageScreenDesktop(BookPageFields{}); };
    if (settings.name == QLatin1String("favouriteScreenDesktop"))
        return [](const RouteSettings&) -> QWidget* { return new FavouriteScreenDesktop(); };
    if (settings.name == QLatin1String("profileScreenDesktop"))
        return [](const RouteSettings&) -> QWidget* { return new ProfileScreenDesktop(); };
    return [](const RouteSettings&) -> QWidget* { return new HomeScreenDesktop(); };
}
