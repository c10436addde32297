#pragma once

#include "Model/Analytics/SessionModel.h"
#include "Services/SessionDurationService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class Providers;

// Owns the session with the backend and its heartbeat: after a session starts, the backend is
// told every 180 s that it is still alive. There is no end-of-session request.
class SessionDurationProvider : public QObject {
    Q_OBJECT
public:
    static constexpr int heartbeatIntervalMs = 180 * 1000;

    explicit SessionDurationProvider(Providers* providers);
    ~SessionDurationProvider() override;

    // Starts a session and its heartbeat; never fails (errors go to the debug log). A heartbeat
    // still running from an earlier session is cancelled first, so there is only ever one.
    QCoro::Task<> startSession(QString userId, QString email);
    // Keeps the session id and starts the periodic timer.
    void startHeartbeat(const QString& userId, const QString& sessionId);
    // Cancels the current timer, if any.
    void stopHeartbeat();

    SessionDurationService& service() { return m_service; }
    std::optional<QString> sessionId() const { return m_sessionId; }
    bool isHeartbeatRunning() const;
    QTimer* heartbeatTimer() const { return m_timer; }
    // The statistics view's login sessions of one student, and their loading flag.
    std::vector<Model::SessionModel> insights;
    bool isLoadingInsights = false;
    // True when the last load failed or was refused: the sessions shown before are not the
    // student's and the screen shows an error instead.
    bool insightsFailed = false;
    // Loads the student's sessions of the period ("day", "week", "month", "quarter", "year").
    // A load started later drops the answer of an earlier one.
    QCoro::Task<> fetchStudentInsights(QString filter, QString userId);

    // Tests shorten the 180 s period; 0 restores it.
    static void setHeartbeatIntervalForTesting(int ms);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    QCoro::Task<> tick(QString userId, QPointer<QTimer> timer);

    SessionDurationService m_service;
    std::optional<QString> m_sessionId;
    quint64 m_insightsGeneration = 0;
    QPointer<QTimer> m_timer;
};
