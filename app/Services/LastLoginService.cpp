#include "LastLoginService.h"

#include "InsightRequest.h"

QCoro::Task<Outcome<Model::LastLoginModel>> LastLoginService::getLastLogin(QString userId) {
    Model::Json body = Model::Json::object();
    body["user_id"] = userId.toStdString();
    co_return co_await InsightRequest::post<Model::LastLoginModel>(
        QStringLiteral("LastLoginService"), QStringLiteral("student-activity"), std::move(body),
        [](const Model::Json& answer) { return Model::LastLoginModel::fromAnswer(answer); });
}
