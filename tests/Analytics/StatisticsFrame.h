#pragma once

#include "AnalyticsFixture.h"
#include "LanguageChange.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "l10n/L10n.h"

#include <QWidget>

// The operating system's preferred languages as the statistics' range rows read them ("fr-CA" …);
// an empty list gives the system's own back.
inline void setSystemLanguages(const QStringList& tags) {
    L10n::setPreferredLanguagesSource(tags.isEmpty() ? std::function<QStringList()>()
                                                     : std::function<QStringList()>([tags] { return tags; }));
}

// A window with the frame's holders and a root navigator whose first page stands for the profile
// tab, and the doubles of the statistics behind it; the holder already has a token.
struct StatisticsFrame {
    AnalyticsFixture doubles;
    QWidget window;
    Providers providers;
    Navigator* navigator;

    StatisticsFrame()
        : navigator(new Navigator(Navigator::generatorOnly([](const RouteSettings&) {
                                      return Navigator::placeholder(QStringLiteral("ProfileScreenDesktop"));
                                  }),
                                  &window)) {
        providers.attach(&window);
        navigator->pushNamed(QStringLiteral("/"));
        window.resize(1400, 900);
        navigator->resize(1400, 900);
        window.show();
    }
    bool start() {
        if (!doubles.start())
            return false;
        analytics()->setAccessToken(AnalyticsFixture::token);
        return true;
    }
    AnalyticsProvider* analytics() { return providers.get<AnalyticsProvider>(); }
    template <class Screen> Screen* push(const QString& name) {
        auto* screen = new Screen();
        navigator->push(screen, RouteSettings{name, {}});
        return screen;
    }
    QString topName() const {
        QWidget* page = navigator->currentPage();
        return page ? page->objectName() : QString();
    }
};
