/*
 * Posts the user id and the period word to filter-student-login-sessions and reads the answer with
 * LoggedInUserSessionModel::fromJson.
 */
#include "LoggedInUserSessionServices.h"

#include "InsightRequest.h"

QCoro::Task<Outcome<Model::LoggedInUserSessionModel>>
LoggedInUserSessionServices::postLoggedInUserSessionServices(QString userId, QString filter) {
    Model::Json body = Model::Json::object();
    body["user_id"] = userId.toStdString();
    body["filter"] = filter.toStdString();
    // No refusal message is given, so an answer other than 200 is rejected with an empty
    // description.
    auto pending = InsightRequest::post<Model::LoggedInUserSessionModel>(
        QStringLiteral("LoggedInUserSessionServices"), QStringLiteral("filter-student-login-sessions"),
        std::move(body),
        [](const Model::Json& answer) { return Model::LoggedInUserSessionModel::fromJson(answer); });
    co_return co_await std::move(pending);
}
