/*
 * Drives startup from the loading screen. readSession turns three stored preferences into a
 * session or nothing. Each run coroutine then fetches recommendations and starts its layout's
 * requests as tasks, which whenAll collects. It then stores the profile info and replaces the
 * screen. After every suspension a QPointer check ends the sequence if the screen was deleted
 * meanwhile. A failure in the request stage is turned to text by describe, logged and shown as a
 * toast.
 */
#include "LoadingSequence.h"

#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "Routes/ShellRoutes.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Services/LoadingServices.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "Utils/ShowToast.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>
#include <vector>

namespace {
// The stored key pair and user id, or nothing when they cannot be used.
QCoro::Task<std::optional<LoadingServices::Session>> readSession() {
    CustomSharedPreference preference;
    std::optional<QString> identity, credential, userId;
    try {
        identity = co_await preference.getSPValue(CustomSharedPreference::identityKey);
        credential = co_await preference.getSPValue(CustomSharedPreference::credentialKey);
        userId = co_await preference.getSPValue(CustomSharedPreference::userIdKey);
    } catch (const std::exception& error) {
        qCDebug(lcShell) << "stored credentials cannot be read:" << error.what();
        co_return std::nullopt;
    }
    // An empty identity or credential is refused here; an empty user id passes this check but
    // fails the number parse below.
    if (!identity || identity->isEmpty() || !credential || credential->isEmpty() || !userId) {
        qCDebug(lcShell) << "stored credentials are incomplete";
        co_return std::nullopt;
    }
    bool ok = false;
    // Surrounding spaces are accepted, so " 42 " gives 42, while the session keeps the untrimmed
    // text next to the number.
    const qint64 number = userId->trimmed().toLongLong(&ok);
    if (!ok) {
        qCDebug(lcShell) << "stored user id is not a whole number";
        co_return std::nullopt;
    }
    co_return LoadingServices::Session{*identity, *credential, *userId, number};
}

// Waits for every task; the first error, if any, comes out after all have finished.
QCoro::Task<> whenAll(std::vector<QCoro::Task<>> tasks) {
    // The tasks were started when created, so awaiting them one by one only collects results, and
    // catching each failure keeps the loop going until every task is awaited.
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            // The error kept is the first in vector order, not in time: if the third task fails
            // before the first, the first task's error still wins.
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

// Recovers a message by rethrowing; the callers pass a pointer that a catch block has just set.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

QCoro::Task<> LoadingSequence::runDesktop(QWidget* screen) {
    // The QPointer goes null if the screen is deleted while a co_await is suspended, so each
    // resume checks it before touching the screen.
    QPointer<QWidget> self(screen);
    const std::optional<LoadingServices::Session> session = co_await readSession();
    if (!self)
        co_return;
    if (!session) {
        ShellRoutes::replaceWith(screen, QStringLiteral("loginScreenDesktop"));
        co_return;
    }
    const LoadingServices services = LoadingServices::current();
    // Runs before the grouped requests and outside the try, so an exception from it leaves this
    // coroutine instead of reaching the toast.
    co_await services.fetchRecommendations(screen);
    if (!self)
        co_return;

    std::exception_ptr failure;
    try {
        // All six requests exist before any is awaited; this layout asks for 50 downloads and adds
        // university books.
        std::vector<QCoro::Task<>> requests;
        requests.push_back(services.searchScience(screen, *session));
        requests.push_back(services.userInfo(screen, *session));
        requests.push_back(services.downloads(screen, *session, 50));
        requests.push_back(services.favorites(screen, *session));
        requests.push_back(services.readingLists(screen, *session));
        requests.push_back(services.universityBooks(screen, *session));
        co_await whenAll(std::move(requests));
        if (!self)
            co_return;
        co_await services.addProfileInfo(screen);
        if (!self)
            co_return;
        // The record filled by the requests supplies the id; without one, the stored user id text
        // is read again.
        const LoadingServices::UserRecord record = services.userRecord(screen);
        QString userId;
        if (record.id) {
            userId = QString::number(*record.id);
        } else {
            CustomSharedPreference preference;
            // A missing preference gives startSession an empty id.
            userId = (co_await preference.getSPValue(CustomSharedPreference::userIdKey)).value_or(QString());
            if (!self)
                co_return;
        }
        const QString email = record.email.value_or(QString());
        // With no providers above the screen, no session is started but the shell still opens.
        if (Providers* providers = Providers::of(screen))
            providers->get<SessionDurationProvider>()->startSession(userId, email); // not awaited
        ShellRoutes::replaceWith(screen, new VerticalNavigationBarScreenDesktop());
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only when a step in the try threw; the loading screen stays as it is.
    qCDebug(lcShell).noquote() << describe(failure);
    qCDebug(lcShell) << "error at loading screen";
    ShowToast::showToast(QStringLiteral("Something went wrong!"));
}

// Follows runDesktop, except that it opens the compact sign-in route, asks for top picks instead
// of university books, passes 25 to downloads, starts no session and shows a toast text localized
// through the screen.
QCoro::Task<> LoadingSequence::runCompact(QWidget* screen) {
    QPointer<QWidget> self(screen);
    const std::optional<LoadingServices::Session> session = co_await readSession();
    if (!self)
        co_return;
    if (!session) {
        ShellRoutes::replaceWith(screen, QStringLiteral("SignInScreen"));
        co_return;
    }
    const LoadingServices services = LoadingServices::current();
    co_await services.fetchRecommendations(screen);
    if (!self)
        co_return;

    std::exception_ptr failure;
    try {
        std::vector<QCoro::Task<>> requests;
        requests.push_back(services.topPicks(screen, *session));
        requests.push_back(services.searchScience(screen, *session));
        requests.push_back(services.userInfo(screen, *session));
        requests.push_back(services.downloads(screen, *session, 25));
        requests.push_back(services.favorites(screen, *session));
        requests.push_back(services.readingLists(screen, *session));
        co_await whenAll(std::move(requests));
        if (!self)
            co_return;
        co_await services.addProfileInfo(screen);
        if (!self)
            co_return;
        qCDebug(lcShell) << "all initialized";
        ShellRoutes::replaceWith(screen, new BottomNavigationBarScreen());
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    qCDebug(lcShell).noquote() << describe(failure);
    ShowToast::showToast(AppTexts::somethingWentWrong.text(screen));
}
