#include "ThemeApp.h"

#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "Shared/AppNavigationDesktop.h"
#include "Shared/Collections/CollectionPages.h"
#include "Shared/Navigator.h"
#include "l10n/AppLocalizations.h"
#include "l10n/LocaleChangeWatcher.h"

#include <QCoroTask>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

ThemeApp::ThemeApp(QWidget* parent) : QWidget(parent) {
    CollectionPages::install(AppRoutes::collectionPages());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator =
        new Navigator(Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute), this);
    layout->addWidget(m_navigator);
    AppNavigationDesktop::setNavigationKey(m_navigator);

    // Until the stored flag has been read the application shows the light theme.
    applyTheme(false, false);
    auto* theme = Providers::of(this)->get<DarkThemeProvider>();
    connect(theme, &DarkThemeProvider::notified, this,
            [this, theme] { applyTheme(theme->darkTheme(), true); });
    QCoro::connect(theme->getThemeValue(), this, [] {});

    // The localisation follows the system's preferred languages, now and when they change.
    AppLocalizations::resolveFromSystem();
    auto* watcher = new LocaleChangeWatcher(this);
    connect(watcher, &LocaleChangeWatcher::localizationChanged, this, &ThemeApp::localizationChanged);
    connect(this, &ThemeApp::localizationChanged, this, &ThemeApp::rebuildTexts);

    m_navigator->pushNamed(initialRoute);
}

void ThemeApp::applyTheme(bool dark, bool animated) {
    if (m_themeApplied && dark == m_dark)
        return;
    if (animated && isVisible() && width() > 0 && height() > 0) {
        // Cross-fade: the old look lies over the new one and fades out.
        if (m_fade)
            m_fade->deleteLater();
        auto* fade = new QLabel(this);
        fade->setPixmap(grab());
        fade->setGeometry(rect());
        fade->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* effect = new QGraphicsOpacityEffect(fade);
        fade->setGraphicsEffect(effect);
        fade->show();
        fade->raise();
        auto* animation = new QPropertyAnimation(effect, "opacity", fade);
        animation->setDuration(themeAnimationMs);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        connect(animation, &QPropertyAnimation::finished, fade, &QObject::deleteLater);
        animation->start();
        m_fade = fade;
    }
    m_dark = dark;
    m_themeApplied = true;
    Styles::apply(Styles::themeData(dark));
}

void ThemeApp::rebuildTexts() {
    // Every widget picks its texts again on LanguageChange, which each one passes to its children;
    // dialogs and popups are windows of their own.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

void ThemeApp::showEvent(QShowEvent* event) {
    // The toast overlay serves every screen of the window; the window is known once shown.
    ShowToast::install(this);
    QWidget::showEvent(event);
}
