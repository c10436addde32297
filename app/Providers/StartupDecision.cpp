/*
 * Picks the first screen at start-up: it reads the stored identity, then awaits the connectivity
 * check, then answers sign-in, loading or the offline main shell. Both the asking screen and the
 * Providers frame are watched across each await; when either is gone, nothing is answered.
 */
#include "StartupDecision.h"

#include "ConnectivityProvider.h"
#include "Providers.h"
#include "Utils/Logging.h"
#include "Utils/SessionKeyPair.h"

#include <QPointer>

#include <exception>

QCoro::Task<std::optional<StartupDecision::Next>> StartupDecision::getRoutes(Providers& providers,
                                                                             QObject* owner) {
    QPointer<QObject> self(owner);
    QPointer<Providers> frame(&providers);
    std::optional<QString> identity;
    try {
        identity = co_await SessionKeyPair::identity();
    } catch (const std::exception& error) {
        // An identity that cannot be read counts as none.
        qCDebug(lcShell) << "stored identity cannot be read:" << error.what();
    }
    if (!self || !frame)
        co_return std::nullopt;
    ConnectivityProvider* connectivity = providers.get<ConnectivityProvider>();
    co_await connectivity->checkConnectivity();
    if (!self || !frame)
        co_return std::nullopt;
    // A missing or empty identity wins over connectivity, yet the check has already run and been
    // awaited by then.
    if (identity.value_or(QString()).isEmpty()) {
        qCDebug(lcShell) << "start-up decision: sign-in";
        co_return Next::SignIn;
    }
    if (connectivity->isOnline()) {
        qCDebug(lcShell) << "start-up decision: loading";
        co_return Next::Loading;
    }
    qCDebug(lcShell) << "start-up decision: main shell, offline";
    co_return Next::MainShell;
}
