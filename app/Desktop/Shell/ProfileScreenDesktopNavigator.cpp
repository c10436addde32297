/*
 * Routes the Profile tab's pages: the constructor pushes the tab root, and generate hands back a
 * builder for each route name that creates a fresh page every time it runs.
 */
#include "ProfileScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"
#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Info/AboutScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Shared/RouteNames.h"

ProfileScreenDesktopNavigator::ProfileScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&ProfileScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("ProfileScreenDesktopNavigator"));
    pushNamed(RouteNames::tabRoot);
}

RouteBuilder ProfileScreenDesktopNavigator::generate(const RouteSettings& settings) {
    if (settings.name == RouteNames::termsOfUseScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new TermsOfUseDesktop(); };
    if (settings.name == RouteNames::aboutScreen)
        return [](const RouteSettings&) -> QWidget* { return new AboutScreenDesktop(); };
    return [](const RouteSettings& s) -> QWidget* {
        Q_UNUSED(s);
        auto* profile = new ProfileScreenDesktop();
        // Only the profile root gets TabRootReload installed; the terms and about pages are built
        // without it.
        TabRootReload::install(profile);
        return profile;
    };
}
