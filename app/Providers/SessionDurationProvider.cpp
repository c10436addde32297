/*
 * Runs the backend session and its heartbeat, and loads a student's session statistics.
 * startSession asks the service for a session, keeps the "insight_id" of the answer and hands it
 * to startHeartbeat, whose repeating timer calls tick on each timeout; tick reports the stored id
 * and may replace or clear it from the answer. fetchStudentInsights numbers each load so that only
 * the latest one lands. Every coroutine holds a QPointer to the provider and touches no member
 * once it reads null after an await.
 */
#include "SessionDurationProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/ShellRequest.h"

#include "Utils/Logging.h"

#include <QTimer>

namespace {
// One value shared by every instance: 0 means heartbeatIntervalMs, and a positive value is only
// read by the next startHeartbeat, so timers already running keep their period.
int& intervalOverride() {
    static int ms = 0;
    return ms;
}
} // namespace

SessionDurationProvider::SessionDurationProvider(Providers* providers) : QObject(providers) {}

SessionDurationProvider::~SessionDurationProvider() {
    stopHeartbeat();
}

void SessionDurationProvider::setHeartbeatIntervalForTesting(int ms) {
    intervalOverride() = ms;
}

bool SessionDurationProvider::isHeartbeatRunning() const {
    // m_timer is a QPointer, so a timer deleted after being replaced reads as null here and counts
    // as not running.
    return m_timer && m_timer->isActive();
}

QCoro::Task<> SessionDurationProvider::startSession(QString userId, QString email) {
    // A new session replaces the earlier one: its timer must not go on beside the new one.
    if (m_timer)
        m_timer->stop();
    QPointer<SessionDurationProvider> self(this);
    // Taken before the request so that the answer can be checked against the session that was
    // current when it was sent.
    const quint64 started = HolderRequest::session();
    try {
        const nlohmann::ordered_json answer = co_await m_service.startSession(userId, email);
        // Signed out meanwhile: no heartbeat for the user who left.
        if (!self || !HolderRequest::isCurrent(started))
            co_return;
        // Anything but a text "insight_id" throws into the catch below, which only logs: the
        // earlier timer is already stopped, so no heartbeat runs after such an answer.
        const auto id = answer.find("insight_id");
        if (id == answer.end() || !id->is_string())
            throw ShellRequest::Error("\"insight_id\" is missing or not a text");
        const QString sessionId = QString::fromStdString(id->get<std::string>());
        m_sessionId = sessionId;
        startHeartbeat(userId, sessionId);
    } catch (const std::exception& error) {
        qCDebug(lcShell).noquote() << "Error starting session:" << error.what();
    }
}

void SessionDurationProvider::startHeartbeat(const QString& userId, const QString& sessionId) {
    m_sessionId = sessionId;
    // The old timer is stopped at once but deleted later; a tick of it still under way holds a
    // guard that turns null then, so its failure cannot stop the new timer.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    auto* timer = new QTimer(this);
    // An override of 500 gives a 500 ms period; an override of 0 or less gives 180000 ms.
    timer->setInterval(intervalOverride() > 0 ? intervalOverride() : heartbeatIntervalMs);
    QPointer<QTimer> guard(timer);
    // Each tick gets the user id of this start and a guard on its own timer, not on m_timer, which
    // a later start replaces.
    connect(timer, &QTimer::timeout, this, [this, userId, guard] { tick(userId, guard); });
    m_timer = timer;
    timer->start();
}

// The timer is kept, not deleted, and the session id stays; only startHeartbeat makes a new timer.
void SessionDurationProvider::stopHeartbeat() {
    qCDebug(lcShell) << "stopHeartbeat";
    if (m_timer)
        m_timer->stop();
}

// A timeout does not wait for the previous tick, so with an answer slower than the period two
// ticks can be under way at once.
QCoro::Task<> SessionDurationProvider::tick(QString userId, QPointer<QTimer> timer) {
    qCDebug(lcShell) << "startHeartbeat";
    QPointer<SessionDurationProvider> self(this);
    const quint64 started = HolderRequest::session();
    try {
        if (!m_sessionId)
            throw ShellRequest::Error("no session id");
        const nlohmann::ordered_json answer = co_await m_service.updateSession(userId, *m_sessionId);
        if (!self || !HolderRequest::isCurrent(started))
            co_return;
        const auto check = answer.find("last_login_check");
        if (check == answer.end() || !check->is_boolean())
            throw ShellRequest::Error("\"last_login_check\" is missing or not a boolean");
        // A false check means the backend moved to another session: a text "session_id" becomes
        // the stored id, while an absent or null one clears it, so the next tick throws "no
        // session id" and stops its timer.
        if (!check->get<bool>()) {
            const auto next = answer.find("session_id");
            if (next == answer.end() || next->is_null())
                m_sessionId.reset();
            else if (next->is_string())
                m_sessionId = QString::fromStdString(next->get<std::string>());
            else
                throw ShellRequest::Error("\"session_id\" is not a text");
            qCDebug(lcShell).noquote() << "New session ID:" << m_sessionId.value_or(QStringLiteral("null"));
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCDebug(lcShell).noquote() << "Error updating session:" << error.what();
        // The tick's own timer stops; a newer session's timer is left alone.
        if (timer)
            timer->stop();
    }
}

QCoro::Task<> SessionDurationProvider::fetchStudentInsights(QString filter, QString userId) {
    // Calls A then B get generations 1 and 2; when A's answer arrives after B started, 1 differs
    // from 2 and it is dropped, leaving the loading flag on until B's answer.
    const quint64 generation = ++m_insightsGeneration;
    isLoadingInsights = true;
    emit notified();
    QPointer<SessionDurationProvider> self(this);
    Outcome<std::vector<Model::SessionModel>> outcome = co_await m_service.getStudentInsights(filter, userId);
    if (!self || generation != m_insightsGeneration)
        co_return;
    isLoadingInsights = false;
    // On failure the previous insights stay in place; the flag tells the screen not to show them.
    insightsFailed = !outcome.hasValue();
    if (outcome)
        insights = std::move(*outcome);
    else
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching insights: ") + outcome.description();
    emit notified();
}

void SessionDurationProvider::forgetUser() {
    stopHeartbeat();
    m_sessionId.reset();
    isLoadingInsights = false;
    insightsFailed = false;
    insights.clear();
    // An insights answer still on its way belongs to the user who left.
    ++m_insightsGeneration;
}
