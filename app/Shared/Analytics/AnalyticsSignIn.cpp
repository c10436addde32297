/*
 * Runs the analytics sign-in for a screen and turns its result into either a new screen or a
 * toast. run awaits signIn, which drives AnalyticsSignInService with the opener from browser(). A
 * test override set through setBrowserOpenerForTesting takes precedence over QDesktopServices. A
 * cancel or a denial ends quietly, and any other non-granted result logs and may toast. A granted
 * result stores the token in the AnalyticsProvider and pushes the screen built by makeScreen.
 */
#include "AnalyticsSignIn.h"

#include "Components/ShowToast.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Utils/Logging.h"

#include <QDesktopServices>
#include <QPointer>
#include <QWidget>

namespace {
// A function-local static, so tests and run share one opener; it stays empty until a test sets
// one.
AnalyticsSignInService::BrowserOpener& browserOverride() {
    static AnalyticsSignInService::BrowserOpener opener;
    return opener;
}

AnalyticsSignInService::BrowserOpener browser() {
    if (browserOverride())
        return browserOverride();
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

using Kind = AnalyticsSignInResult::Kind;

// Runs the sign-in; the result, or nothing once the screen that asked for it is gone.
QCoro::Task<std::optional<AnalyticsSignInResult>> signIn(QPointer<QWidget> context) {
    AnalyticsSignInService service;
    // A fresh service for each sign-in; it is awaited with whichever opener browser() picks at
    // this moment.
    const AnalyticsSignInResult result = co_await service.signIn(browser());
    if (!context)
        co_return std::nullopt;
    co_return result;
}

// Cancelled and Denied both count as the user stopping: no toast is shown for either.
bool cancelled(const AnalyticsSignInResult& result) {
    if (result.kind != Kind::Cancelled && result.kind != Kind::Denied)
        return false;
    qCDebug(lcAnalytics) << "Google Sign-In canceled by the user";
    return true;
}

// Keeps the token in the holder; true when it is not empty.
bool keepToken(QWidget* context, const QString& token) {
    Providers* providers = Providers::of(context);
    if (!providers)
        return false;
    providers->get<AnalyticsProvider>()->setAccessToken(token);
    return !token.isEmpty();
}
} // namespace

QCoro::Task<> AnalyticsSignIn::run(QWidget* context, QString errorToast, QString emptyToast,
                                   std::function<QWidget*()> makeScreen, QString route) {
    // A QPointer, so a screen destroyed while the coroutine waits reads as null instead of
    // dangling.
    QPointer<QWidget> guard(context);
    const std::optional<AnalyticsSignInResult> result = co_await signIn(guard);
    if (!result || cancelled(*result))
        co_return;
    if (result->kind != Kind::Granted) {
        qCDebug(lcAnalytics).noquote()
            << QStringLiteral("Error during authorization: ") + result->description;
        if (!errorToast.isEmpty())
            ShowToast::showToast(errorToast);
        co_return;
    }
    // An empty token is still stored, replacing any earlier one, but counts as a failure and shows
    // the empty toast; a missing Providers does too.
    if (!keepToken(guard, result->accessToken)) {
        ShowToast::showToast(emptyToast);
        co_return;
    }
    // Nothing is pushed when no navigator is found for the screen.
    if (Navigator* root = Navigator::of(guard, true))
        root->push(makeScreen(), RouteSettings{route, {}});
}

void AnalyticsSignIn::setBrowserOpenerForTesting(AnalyticsSignInService::BrowserOpener opener) {
    browserOverride() = std::move(opener);
}
