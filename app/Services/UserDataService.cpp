/*
 * GETs "user/me" with the key pair's query appended. A non-200 status is logged and returned as a
 * rejection with that status. A 200 body is parsed by AnswerParser into a UserDataModel. Any
 * exception, from the request or the parse, is logged and becomes a failure.
 */
#include "UserDataService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<UserDataModel>> UserDataService::getUserInfo(KeyPair keys) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("user/me?") + keys.query()));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("server is dead from userDataService ") + QString::number(reply.status);
            co_return Outcome<UserDataModel>::rejected(reply.status);
        }
        // An exception thrown while parsing lands in the catch below, the same as a request
        // failure.
        co_return UserDataModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("exceptions in userDataService ") + description;
        co_return Outcome<UserDataModel>::failed(description);
    }
}
