#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

// The two requests of the session heartbeat. Neither carries the API key pair.
class SessionDurationService {
public:
    // POST "student-insights" {"user_id", "user_email"}; the decoded answer. Any status but 200
    // fails with "Failed to start session".
    QCoro::Task<nlohmann::ordered_json> startSession(QString userId, QString email);
    // POST "track-insights" {"user_id", "session_id"}; the decoded answer. Any status but 200
    // fails with "Failed to update session".
    QCoro::Task<nlohmann::ordered_json> updateSession(QString userId, QString sessionId);
};
