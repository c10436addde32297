#include "UpdateEmailVerificationService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<std::optional<EmailVerificationCodeModel>>
UpdateEmailVerificationService::updateEmailVerification(QObject* context, QString credential,
                                                        QString identity, QString code) {
    nlohmann::ordered_json body;
    body["token"] = code.toStdString();
    const std::optional<nlohmann::ordered_json> answer = co_await AccountPatch::send(
        context, credential, identity, body, QStringLiteral("UpdateEmailVerificationService"));
    if (!answer)
        co_return std::nullopt;
    try {
        co_return EmailVerificationCodeModel::fromJson(*answer);
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdateEmailVerificationService exception ") +
                                            QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}
