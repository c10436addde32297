#include "AnalyticsSignInService.h"

#include "AnalyticsSignInAttempt.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace {
// The sign-in that holds the fixed redirect port, when the build has one.
QPointer<AnalyticsSignInAttempt>& pending() {
    static QPointer<AnalyticsSignInAttempt> attempt;
    return attempt;
}
} // namespace

QCoro::Task<AnalyticsSignInResult> AnalyticsSignInService::signIn(BrowserOpener openBrowser, int timeoutMs) {
    const AnalyticsSettings settings = AnalyticsSettings::current();
    // Each sign-in listens on a port of its own and runs to its own end. Only a build with one fixed
    // redirect port cannot listen twice: there the newer sign-in takes the port.
    if (settings.redirectPort != 0 && pending())
        pending()->cancel();
    QPointer<AnalyticsSignInAttempt> attempt =
        new AnalyticsSignInAttempt(settings, std::move(openBrowser), timeoutMs);
    if (settings.redirectPort != 0)
        pending() = attempt;
    attempt->start();
    if (!attempt->isFinished())
        co_await qCoro(attempt.data(), &AnalyticsSignInAttempt::finished);
    const AnalyticsSignInResult result = attempt->result();
    attempt->deleteLater();
    co_return result;
}
