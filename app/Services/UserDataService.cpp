#include "UserDataService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Providers/UserDataProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<UserDataModel>> UserDataService::getUserInfo(QObject* context, QString credential,
                                                                       QString identity) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("user/me?") +
                                        BackendFrame::keyPairQuery(identity, credential)));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("server is dead from userDataService ") + QString::number(reply.status);
            co_return std::nullopt;
        }
        UserDataModel model =
            UserDataModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
        if (auto* provider = BackendFrame::holder<UserDataProvider>(guard))
            provider->userDataModel = model;
        co_return model;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("exceptions in userDataService ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
