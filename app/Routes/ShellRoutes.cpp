#include "ShellRoutes.h"

#include "AppRoutes.h"
#include "Navigator.h"
#include "PlaceholderPage.h"

QWidget* ShellRoutes::build(const QString& routeName) {
    for (const auto& [name, builder] : AppRoutes::routes())
        if (name == routeName)
            return builder(RouteSettings{routeName, {}});
    return new PlaceholderPage(routeName);
}

void ShellRoutes::replaceWith(QWidget* context, const QString& routeName) {
    replaceWith(context, build(routeName));
}

void ShellRoutes::replaceWith(QWidget* context, QWidget* screen) {
    Navigator* navigator = Navigator::of(context);
    // The page of the navigator that holds context.
    QWidget* page = context;
    while (page && page->parentWidget() != navigator)
        page = page->parentWidget();
    // A screen whose route is no longer the navigator's top one (replaced or popped meanwhile)
    // moves nothing.
    if (!navigator || !page || navigator->currentPage() != page) {
        delete screen;
        return;
    }
    navigator->pushReplacement(screen, {});
}
