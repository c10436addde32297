#include "RouteGenerator.h"

#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Navigator.h"

RouteBuilder RouteGenerator::generateRoute(const RouteSettings& settings) {
    if (settings.name == QLatin1String("bookPageScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("BookPageScreenDesktop"));
    if (settings.name == QLatin1String("favouriteScreenDesktop"))
        return [](const RouteSettings&) -> QWidget* { return new FavouriteScreenDesktop(); };
    if (settings.name == QLatin1String("profileScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("ProfileScreenDesktop"));
    return Navigator::placeholder(QStringLiteral("HomeScreenDesktop"));
}
