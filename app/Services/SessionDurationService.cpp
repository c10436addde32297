/*
 * Builds the JSON bodies of the session heartbeat and posts them through ShellRequest, which sends
 * no API key pair. startSession and updateSession throw ShellRequest::Error for any status but 200
 * or for an answer that is not a JSON object, and let transport errors pass through.
 * getStudentInsights goes through InsightRequest::post instead, which hands back the answer's
 * sessions as an Outcome.
 */
#include "SessionDurationService.h"

#include "InsightRequest.h"
#include "ShellRequest.h"

QCoro::Task<nlohmann::ordered_json> SessionDurationService::startSession(QString userId, QString email) {
    nlohmann::ordered_json body;
    body["user_id"] = userId.toStdString();
    body["user_email"] = email.toStdString();
    const ShellRequest::Reply reply =
        co_await ShellRequest::postJson(QStringLiteral("student-insights"), body);
    // Only an exact 200 counts; even a 201 ends in this error.
    if (reply.status != 200)
        throw ShellRequest::Error("Failed to start session");
    co_return ShellRequest::decodeObject(reply.body);
}

QCoro::Task<nlohmann::ordered_json> SessionDurationService::updateSession(QString userId, QString sessionId) {
    nlohmann::ordered_json body;
    body["user_id"] = userId.toStdString();
    body["session_id"] = sessionId.toStdString();
    const ShellRequest::Reply reply = co_await ShellRequest::postJson(QStringLiteral("track-insights"), body);
    if (reply.status != 200)
        throw ShellRequest::Error("Failed to update session");
    co_return ShellRequest::decodeObject(reply.body);
}

QCoro::Task<Outcome<std::vector<Model::SessionModel>>>
SessionDurationService::getStudentInsights(QString filter, QString userId) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["user_id"] = userId.toStdString();
    body["filter"] = filter.toStdString();
    // Hands over the log name, path, body, the decoder of the answer into SessionModel values and
    // the failure text.
    auto pending = InsightRequest::post<std::vector<Model::SessionModel>>(
        QStringLiteral("SessionDurationService"), QStringLiteral("student-insight-by-id"), std::move(body),
        [](const Model::Json& answer) { return Model::SessionModel::listFromAnswer(answer); },
        QStringLiteral("Failed to fetch student insights"));
    // The Outcome of the InsightRequest task is returned unchanged.
    co_return co_await std::move(pending);
}
