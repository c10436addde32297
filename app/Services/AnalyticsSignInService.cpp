#include "AnalyticsSignInService.h"

#include "AnalyticsSignInAttempt.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace {
QPointer<AnalyticsSignInAttempt>& pending() {
    static QPointer<AnalyticsSignInAttempt> attempt;
    return attempt;
}
} // namespace

QCoro::Task<AnalyticsSignInResult> AnalyticsSignInService::signIn(BrowserOpener openBrowser, int timeoutMs) {
    if (pending())
        pending()->cancel();
    QPointer<AnalyticsSignInAttempt> attempt =
        new AnalyticsSignInAttempt(AnalyticsSettings::current(), std::move(openBrowser), timeoutMs);
    pending() = attempt;
    attempt->start();
    if (!attempt->isFinished())
        co_await qCoro(attempt.data(), &AnalyticsSignInAttempt::finished);
    const AnalyticsSignInResult result = attempt->result();
    attempt->deleteLater();
    co_return result;
}
