#pragma once

#include "../../Desktop/ScreenFixture.h"
#include "Components/SpinnerSlot.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/RecommendationProvider.h"
#include "ShellDouble.h"
#include "ShellFixture.h"

#include <QtTest>

// The compact profile's screens in the screen fixture: online, with recommendations loaded (so no
// screen sends the user through the start again), the user record loaded from the backend double.
struct ProfileFixture : ScreenFixture {
    static void useFakeNetwork() {
        ConnectivityProvider::setMonitorFactory([] {
            auto monitor = std::make_unique<FakeNetworkMonitor>();
            monitor->presetOnline(true);
            return monitor;
        });
    }

    bool startProfile() {
        if (!startScreens())
            return false;
        providers.get<RecommendationProvider>()->recommendationList.emplace();
        awaitTask(providers.get<UserDataProvider>()->getUserInfo(keys()));
        return true;
    }

    static QStringList pageNames(const Navigator* navigator) { return ShellFixture::pageNames(navigator); }

    static bool spinnerShown(QWidget* screen) {
        const auto* slot = screen->findChild<SpinnerSlot*>();
        return slot && slot->isLoading();
    }

    static void click(QWidget* widget) {
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    int patches() const { return requestsTo("/api/users/me", "PATCH"); }
};
