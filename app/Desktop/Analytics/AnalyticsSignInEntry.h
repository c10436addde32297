#pragma once

#include "Services/AnalyticsSignInService.h"
#include "Shared/RouteNames.h"

#include <qcoro/qcorotask.h>

class QWidget;

// The Analytics row of the desktop profile: the analytics sign-in (AnalyticsSignIn), then the
// overview over the whole window.
class AnalyticsSignInEntry {
public:
    static QCoro::Task<> authenticateWithGoogleUsingDesktop(QWidget* context);
    // The route name of the overview.
    static QString desktopRoute() { return RouteNames::analyticScreensDesktop; }

    // Tests stand in for the browser; an empty function restores the desktop's browser.
    static void setBrowserOpenerForTesting(AnalyticsSignInService::BrowserOpener opener);
};
