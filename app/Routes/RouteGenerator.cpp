#include "RouteGenerator.h"

#include "Navigator.h"

RouteBuilder RouteGenerator::generateRoute(const RouteSettings& settings) {
    if (settings.name == QLatin1String("bookPageScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("BookPageScreenDesktop"));
    if (settings.name == QLatin1String("favouriteScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("FavouriteScreenDesktop"));
    if (settings.name == QLatin1String("profileScreenDesktop"))
        return Navigator::placeholder(QStringLiteral("ProfileScreenDesktop"));
    return Navigator::placeholder(QStringLiteral("HomeScreenDesktop"));
}
