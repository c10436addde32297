/*
 * Passes the services' toasts, language checks and screen moves on to the UI. navigate first
 * defers to an installed hook; otherwise it finds the Navigator around the context widget and
 * opens a named route or, for a screen without one, a placeholder page, pushing or replacing as
 * the Navigation asks.
 */
#include "ServiceUi.h"

#include "Routes/Navigator.h"
#include "Utils/ShowToast.h"
#include "l10n/AppLocalizations.h"

#include <QWidget>

namespace {
// Empty until setNavigationHook installs one; installing an empty function brings back the default
// navigation.
ServiceUi::NavigationHook& navigationHook() {
    static ServiceUi::NavigationHook hook;
    return hook;
}

// The route names of the screens the services open; a screen without one gets a page of its own.
QString routeOf(const QString& screen) {
    if (screen == QLatin1String("ResetPasswordTwoDesktop"))
        return QStringLiteral("resetTwoPasswordScreenDesktop");
    if (screen == QLatin1String("LoginScreenDesktop"))
        return QStringLiteral("loginScreenDesktop");
    if (screen == QLatin1String("SignInScreen"))
        return QStringLiteral("SignInScreen");
    return {};
}
} // namespace

void ServiceUi::showToast(const QString& text) {
    ShowToast::showToast(text);
}

void ServiceUi::navigate(QObject* context, const Navigation& navigation) {
    if (navigationHook()) {
        navigationHook()(context, navigation);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(context);
    Navigator* navigator = widget ? Navigator::of(widget) : nullptr;
    // A context that is not a widget, or has no navigator around it, drops the move without any
    // notice.
    if (!navigator)
        return;
    const QString route = routeOf(navigation.screen);
    if (route.isEmpty()) {
        // A screen with no route name, e.g. "X", gets the page that Navigator::placeholder("X")
        // builds from the screen and its argument.
        const RouteSettings settings{navigation.screen, navigation.argument};
        QWidget* page = Navigator::placeholder(navigation.screen)(settings);
        if (navigation.move == Move::Replace)
            navigator->pushReplacement(page, settings);
        else
            navigator->push(page, settings);
        return;
    }
    if (navigation.move == Move::Replace)
        navigator->pushReplacementNamed(route, navigation.argument);
    else
        navigator->pushNamed(route, navigation.argument);
}

// A context that is not a widget passes nullptr on to AppLocalizations::isFrench.
bool ServiceUi::isFrench(QObject* context) {
    return AppLocalizations::isFrench(qobject_cast<QWidget*>(context));
}

QString ServiceUi::genericFailure(QObject* context) {
    return isFrench(context) ? QStringLiteral("Quelque chose s'est mal passé")
                             : QStringLiteral("Something went wrong");
}

void ServiceUi::setNavigationHook(NavigationHook hook) {
    navigationHook() = std::move(hook);
}
