/*
 * Runs the start-up loading as a chain of coroutines. readSession turns the stored credentials
 * into a Session or nothing. initializeServices then loads the recommendations, starts the
 * step-three requests through startRequests and waits for them with whenAll. It then fills the
 * profile and, on desktop, starts the session. Every step comes from the LoadingSteps table, and
 * after each suspension the sequence stops if the asking screen or the providers were destroyed.
 */
#include "LoadingSequence.h"

#include "LoadingSteps.h"
#include "Providers.h"
#include "SessionDurationProvider.h"
#include "Utils/Logging.h"
#include "Utils/SessionKeyPair.h"

#include <QPointer>

#include <exception>
#include <optional>
#include <vector>

namespace {
// The stored key pair and user id, or nothing when they cannot be used.
QCoro::Task<std::optional<LoadingSteps::Session>> readSession() {
    std::optional<QString> identity, credential, userId;
    try {
        const SessionKeyPair::Stored keys = co_await SessionKeyPair::stored();
        identity = keys.identity;
        credential = keys.credential;
        userId = co_await SessionKeyPair::userId();
    } catch (const std::exception& error) {
        qCDebug(lcShell) << "stored credentials cannot be read:" << error.what();
        co_return std::nullopt;
    }
    // An empty stored identity or credential counts as missing; the user id may be empty here, but
    // it then fails the number test below.
    if (!identity || identity->isEmpty() || !credential || credential->isEmpty() || !userId) {
        qCDebug(lcShell) << "stored credentials are incomplete";
        co_return std::nullopt;
    }
    bool ok = false;
    // For example, a stored " 42 " trims to 42 and passes, and userId keeps the untrimmed text;
    // "abc" or an empty string sets ok to false.
    const qint64 number = userId->trimmed().toLongLong(&ok);
    if (!ok) {
        qCDebug(lcShell) << "stored user id is not a whole number";
        co_return std::nullopt;
    }
    LoadingSteps::Session session{KeyPair{.identity = *identity, .credential = *credential}, *userId, number};
    co_return session;
}

// Waits for every task; the first error, if any, comes out after all have finished.
QCoro::Task<> whenAll(std::vector<QCoro::Task<>> tasks) {
    std::exception_ptr first;
    // Every task is awaited even after one throws, so no request is still running when the error
    // leaves; only the first error is kept, and later ones are dropped.
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The requests of step three, started one after another in the layout's order.
std::vector<QCoro::Task<>> startRequests(const LoadingSteps& steps, Providers& providers,
                                         const LoadingSteps::Session& session,
                                         LoadingSequence::Layout layout) {
    const bool desktop = layout == LoadingSequence::Layout::Desktop;
    std::vector<QCoro::Task<>> requests;
    // Desktop gives searchScience, userInfo, downloads with 50, favorites, readingLists and
    // universityBooks; compact puts topPicks first and asks downloads for 25, so both layouts
    // start six requests.
    if (!desktop)
        requests.push_back(steps.topPicks(providers, session));
    requests.push_back(steps.searchScience(providers, session));
    requests.push_back(steps.userInfo(providers, session));
    requests.push_back(steps.downloads(providers, session, desktop ? 50 : 25));
    requests.push_back(steps.favorites(providers, session));
    requests.push_back(steps.readingLists(providers, session));
    if (desktop)
        requests.push_back(steps.universityBooks(providers, session));
    return requests;
}
} // namespace

QCoro::Task<LoadingSequence::Outcome> LoadingSequence::initializeServices(Providers& providers,
                                                                          QObject* owner, Layout layout) {
    using Kind = Outcome::Kind;
    QPointer<QObject> self(owner);
    QPointer<Providers> frame(&providers);
    // A QPointer turns null when its object is destroyed, so each check after a co_await tells
    // whether the screen or the providers went away while the coroutine was suspended.
    auto gone = [&] { return !self || !frame; };

    const std::optional<LoadingSteps::Session> session = co_await readSession();
    if (gone())
        co_return Outcome{Kind::Stopped, {}};
    if (!session)
        co_return Outcome{Kind::SignIn, {}};
    // Copied, so a replace() or reset() while this run is suspended does not change the steps it
    // uses.
    const LoadingSteps steps = LoadingSteps::current();
    // This sits outside the try, so an exception from it would leave the coroutine itself rather
    // than become a Failed outcome.
    co_await steps.fetchRecommendations(providers);
    if (gone())
        co_return Outcome{Kind::Stopped, {}};

    std::exception_ptr failure;
    try {
        co_await whenAll(startRequests(steps, providers, *session, layout));
        if (gone())
            co_return Outcome{Kind::Stopped, {}};
        co_await steps.addProfileInfo(providers);
        if (gone())
            co_return Outcome{Kind::Stopped, {}};
        if (layout == Layout::Compact) {
            // The compact layout runs no session heartbeat.
            qCDebug(lcShell) << "all initialized";
            co_return Outcome{Kind::MainShell, {}};
        }
        const LoadingSteps::UserRecord record = steps.userRecord(providers);
        QString userId;
        // The id filled by the user-info request wins; without it the stored user id is read
        // again, and an empty string is used when none is stored.
        if (record.id) {
            userId = QString::number(*record.id);
        } else {
            userId = (co_await SessionKeyPair::userId()).value_or(QString());
            if (gone())
                co_return Outcome{Kind::Stopped, {}};
        }
        const QString email = record.email.value_or(QString());
        providers.get<SessionDurationProvider>()->startSession(userId, email); // not awaited
        co_return Outcome{Kind::MainShell, {}};
    } catch (...) {
        failure = std::current_exception();
    }
    co_return Outcome{Kind::Failed, describe(failure)};
}
