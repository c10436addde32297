/*
 * Sends the e-mailed code under the "token" key in an account patch made with the key pair, and
 * builds an EmailVerificationCodeModel from the JSON answer. A failed patch passes its own failure
 * on. A throwing parse is logged and becomes a failure holding the exception's message.
 */
#include "UpdateEmailVerificationService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<EmailVerificationCodeModel>>
UpdateEmailVerificationService::updateEmailVerification(KeyPair keys, QString code) {
    nlohmann::ordered_json body;
    body["token"] = code.toStdString();
    const Outcome<nlohmann::ordered_json> answer =
        co_await AccountPatch::send(keys, body, QStringLiteral("UpdateEmailVerificationService"));
    if (!answer)
        co_return Outcome<EmailVerificationCodeModel>::failureOf(answer);
    try {
        co_return EmailVerificationCodeModel::fromJson(*answer);
    } catch (const std::exception& error) {
        const QString description = QString::fromUtf8(error.what());
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdateEmailVerificationService exception ") +
                                            description;
        co_return Outcome<EmailVerificationCodeModel>::failed(description);
    }
}
