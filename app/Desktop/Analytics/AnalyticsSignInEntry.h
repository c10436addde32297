#pragma once

#include "Services/AnalyticsSignInService.h"
#include "Shared/RouteNames.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// The Analytics rows of the profile screens: the analytics sign-in, then the statistics on the
// root navigator, or a toast when it did not succeed. The token goes to the statistics state holder
// only (memory), never to a log, a preference or a file.
class AnalyticsSignInEntry {
public:
    // The desktop profile's row: pushes the overview over the whole window.
    static QCoro::Task<> authenticateWithGoogleUsingDesktop(QWidget* context);
    // The compact profile's row: pushes the compact statistics.
    static QCoro::Task<> authenticateWithGoogle(QWidget* context);
    // The route names of the two statistics screens.
    static QString desktopRoute() { return RouteNames::analyticScreensDesktop; }
    static QString compactRoute() { return RouteNames::analyticsScreen; }

    // Tests stand in for the browser; an empty function restores the desktop's browser.
    static void setBrowserOpenerForTesting(AnalyticsSignInService::BrowserOpener opener);

private:
    static QCoro::Task<> run(QWidget* context, QString errorToast, QString emptyToast,
                             std::function<QWidget*()> makeScreen, QString route);
};
