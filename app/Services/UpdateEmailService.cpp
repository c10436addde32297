#include "UpdateEmailService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<std::optional<UpdateEmailModel>>
UpdateEmailService::updateEmail(QObject* context, QString email, QString credential, QString identity) {
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    const std::optional<nlohmann::ordered_json> answer = co_await AccountPatch::send(
        context, credential, identity, body, QStringLiteral("UpdateEmailService"));
    if (!answer)
        co_return std::nullopt;
    try {
        co_return UpdateEmailModel::fromJson(*answer);
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdateEmailService exception ") +
                                            QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}
