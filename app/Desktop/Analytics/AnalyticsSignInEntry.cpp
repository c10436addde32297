/*
 * Starts the shared analytics sign-in from the desktop, handing it the two failure texts, a
 * factory for the desktop overview and that overview's route, and passes the test browser hook
 * through to it.
 */
#include "AnalyticsSignInEntry.h"

#include "AnalyticScreensDesktop.h"
#include "Shared/Analytics/AnalyticsSignIn.h"

QCoro::Task<> AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(QWidget* context) {
    return AnalyticsSignIn::run(
        context, QStringLiteral("An error occurred during authorization. Please try again."),
        QStringLiteral("Try again! Authorization didn't succeed"),
        [] { return new AnalyticScreensDesktop(); }, desktopRoute());
}

void AnalyticsSignInEntry::setBrowserOpenerForTesting(AnalyticsSignInService::BrowserOpener opener) {
    AnalyticsSignIn::setBrowserOpenerForTesting(std::move(opener));
}
