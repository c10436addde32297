/*
 * Posts the user id to the student-activity path and reads the answer with
 * LastLoginModel::fromAnswer; an answer other than 200 becomes a refusal carrying the given
 * message.
 */
#include "LastLoginService.h"

#include "InsightRequest.h"

QCoro::Task<Outcome<Model::LastLoginModel>> LastLoginService::getLastLogin(QString userId) {
    Model::Json body = Model::Json::object();
    body["user_id"] = userId.toStdString();
    auto pending = InsightRequest::post<Model::LastLoginModel>(
        QStringLiteral("LastLoginService"), QStringLiteral("student-activity"), std::move(body),
        [](const Model::Json& answer) { return Model::LastLoginModel::fromAnswer(answer); },
        QStringLiteral("Failed to fetch last login details"));
    co_return co_await std::move(pending);
}
