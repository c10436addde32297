#include "AccountPatch.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<nlohmann::ordered_json>> AccountPatch::send(QObject* context, QString credential,
                                                                      QString identity,
                                                                      nlohmann::ordered_json body,
                                                                      QString serviceName) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "PATCH",
            BackendFrame::apiUrl(QStringLiteral("users/me?") +
                                 BackendFrame::keyPairQuery(identity, credential)),
            BackendFrame::jsonHeaders(), QByteArray::fromStdString(body.dump()));
        // The answer may echo a code or a token: only its status and size are logged.
        qCDebug(lcBackend).noquote() << serviceName + QStringLiteral(" status code ") +
                                            QString::number(reply.status) +
                                            QStringLiteral(" (%1 bytes)").arg(reply.body.size());
        if (reply.status != 200) {
            ServiceUi::showToast(ServiceUi::genericFailure(guard) + QLatin1Char(' ') +
                                 QString::number(reply.status));
            co_return std::nullopt;
        }
        co_return Model::AnswerParser::parse(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << serviceName + QStringLiteral(" exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
