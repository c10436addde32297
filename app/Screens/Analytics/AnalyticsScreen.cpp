/*
 * A compact statistics overview that, once attached, also listens for the provider's session
 * expiry; it then shows a toast and pops the navigator back past this screen.
 */
#include "AnalyticsScreen.h"

#include "Components/ShowToast.h"
#include "Providers/AnalyticsProvider.h"
#include "Shared/Navigator.h"

AnalyticsScreen::AnalyticsScreen(QWidget* parent) : AnalyticsComponent(parent) {
    setObjectName(QStringLiteral("AnalyticsScreen"));
}

void AnalyticsScreen::attached() {
    // Connected before the base attach starts the fetch, so an expiry reported during that load
    // reaches sessionExpired.
    connect(analytics(), &AnalyticsProvider::sessionExpired, this, &AnalyticsScreen::sessionExpired);
    AnalyticsComponent::attached();
}

void AnalyticsScreen::sessionExpired() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    ShowToast::showToast(QStringLiteral("Session Time Out!"));
    // Everything the statistics pushed goes, down to the page below this screen.
    navigator->popUntil([this, navigator](const RouteSettings&) {
        // With this screen at index 2, the predicate stays false while the depth exceeds 2; a
        // screen that is no longer found also ends the pop.
        for (int i = 0; i < navigator->depth(); ++i)
            if (navigator->pageAt(i) == this)
                return navigator->depth() <= i;
        return true;
    });
}
