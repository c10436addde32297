/*
 * Runs the shared analytics sign-in with this failure message and, on success, opens a new compact
 * statistics screen under the analytics route name.
 */
#include "CompactAnalyticsSignInEntry.h"

#include "AnalyticsScreen.h"
#include "Shared/Analytics/AnalyticsSignIn.h"
#include "Shared/RouteNames.h"

QCoro::Task<> CompactAnalyticsSignInEntry::authenticateWithGoogle(QWidget* context) {
    return AnalyticsSignIn::run(
        context, QString(), QStringLiteral("Try again! Authorisation didn't Successful"),
        [] { return new AnalyticsScreen(); }, RouteNames::analyticsScreen);
}
