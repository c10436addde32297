#include "B2CLoginService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Providers/LoginProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<B2CLoginModel>>
B2CLoginService::checkUserAuthentication(QObject* context, QString password, QString email) {
    QPointer<QObject> guard(context);
    try {
        // The backend reads the password from the query.
        const BackendReply reply = co_await BackendFrame::send(
            "POST",
            BackendFrame::apiUrl(QStringLiteral("login?email=") + BackendFrame::encodeQueryValue(email) +
                                 QStringLiteral("&password=") + BackendFrame::encodeQueryValue(password)));
        B2CLoginModel model =
            B2CLoginModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
        if (auto* provider = BackendFrame::holder<LoginProvider>(guard))
            provider->_b2cLoginModel = model;
        co_return model;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("B2C service issue ") + BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
