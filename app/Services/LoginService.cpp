#include "LoginService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Providers/LoginProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<LoginService::Result>> LoginService::checkUserAuthentication(QObject* context,
                                                                                       QString email) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply =
            co_await BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("login?email=") +
                                                                     BackendFrame::encodeQueryValue(email)));
        const Model::Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        Result result{LoginResponse::fromJson(answer), std::nullopt};
        const QList<QByteArray> lines = reply.headerLines("set-cookie");
        if (lines.isEmpty()) {
            qCDebug(lcBackend).noquote() << "No cookies found.";
        } else {
            qCDebug(lcBackend).noquote() << "Cookies received:" << lines.size();
            result.cookies = QString::fromUtf8(lines.join(", "));
        }
        if (auto* provider = BackendFrame::holder<LoginProvider>(guard))
            provider->_loginResponse = result.loginResponse;
        co_return result;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("Service issue ") + BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
