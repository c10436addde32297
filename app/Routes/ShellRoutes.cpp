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
    if (Navigator* navigator = Navigator::of(context)) {
        navigator->pushReplacement(screen, {});
        return;
    }
    delete screen;
}
