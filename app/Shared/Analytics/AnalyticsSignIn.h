#pragma once

#include "Services/AnalyticsSignInService.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// What the Analytics rows of both profile screens share: the analytics sign-in, then the statistics
// on the root navigator, or a toast when it did not succeed. The token goes to the statistics state
// holder only (memory), never to a log, a preference or a file.
class AnalyticsSignIn {
public:
    // The arguments are taken by value: the callers return the task before it has run. An empty
    // error toast writes the debug line only.
    static QCoro::Task<> run(QWidget* context, QString errorToast, QString emptyToast,
                             std::function<QWidget*()> makeScreen, QString route);

    // Tests stand in for the browser; an empty function restores the desktop's browser.
    static void setBrowserOpenerForTesting(AnalyticsSignInService::BrowserOpener opener);
};
