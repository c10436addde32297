#include "ProfileScreenDesktopNavigator.h"

#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Desktop/Analytics/AnalyticsSignInEntry.h"
#include "Desktop/Info/AboutScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

ProfileScreenDesktopNavigator::ProfileScreenDesktopNavigator(QWidget* parent)
    : Navigator(Navigator::generatorOnly(&ProfileScreenDesktopNavigator::generate), parent) {
    setObjectName(QStringLiteral("ProfileScreenDesktopNavigator"));
    pushNamed(QStringLiteral("/"));
}

RouteBuilder ProfileScreenDesktopNavigator::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String("termsOfUseScreenDesktop"))
        return [](const RouteSettings&) -> QWidget* { return new TermsOfUseDesktop(); };
    if (settings.name == QLatin1String("AboutScreen"))
        return [](const RouteSettings&) -> QWidget* { return new AboutScreenDesktop(); };
    return [](const RouteSettings& s) -> QWidget* {
        QWidget* profile = Navigator::placeholder(QStringLiteral("ProfileScreenDesktop"))(s);
        TabRootReload::install(profile);
        // Until the profile screen is built, its stand-in carries the Analytics row.
        auto* analytics = new TapArea(
            [profile] { AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(profile); }, profile);
        analytics->setObjectName(QStringLiteral("analyticsRow"));
        analytics->setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(analytics);
        auto* icon = new QLabel(analytics);
        icon->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/icons/analytics.png")))
                            .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon);
        row->addWidget(new QLabel(
            AppLocalizations::pick(profile, QStringLiteral("Analytics"), QStringLiteral("analytique")),
            analytics));
        row->addStretch(1);
        profile->layout()->addWidget(analytics);
        return profile;
    };
}
