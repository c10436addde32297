#pragma once

#include "Model/Analytics/SessionModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include <vector>

// The two requests of the session heartbeat, and a student's login sessions for the statistics
// view. None carries the API key pair.
class SessionDurationService {
public:
    // POST "student-insights" {"user_id", "user_email"}; the decoded answer. Any status but 200
    // fails with "Failed to start session".
    QCoro::Task<nlohmann::ordered_json> startSession(QString userId, QString email);
    // POST "track-insights" {"user_id", "session_id"}; the decoded answer. Any status but 200
    // fails with "Failed to update session".
    QCoro::Task<nlohmann::ordered_json> updateSession(QString userId, QString sessionId);
    // POST "student-insight-by-id" {"user_id", "filter"}: one student's login sessions in the
    // period, from the answer's "data" list.
    QCoro::Task<Outcome<std::vector<Model::SessionModel>>> getStudentInsights(QString filter, QString userId);
};
