/*
 * Sends the new address as "email" in an account patch made with the key pair, and builds an
 * UpdateEmailModel from the JSON answer. A failed patch passes its failure on unchanged. A parse
 * that throws is logged and becomes a failure carrying the exception text.
 */
#include "UpdateEmailService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<UpdateEmailModel>> UpdateEmailService::updateEmail(QString email, KeyPair keys) {
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    const Outcome<nlohmann::ordered_json> answer =
        co_await AccountPatch::send(keys, body, QStringLiteral("UpdateEmailService"));
    if (!answer)
        co_return Outcome<UpdateEmailModel>::failureOf(answer);
    try {
        co_return UpdateEmailModel::fromJson(*answer);
    } catch (const std::exception& error) {
        const QString description = QString::fromUtf8(error.what());
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdateEmailService exception ") + description;
        co_return Outcome<UpdateEmailModel>::failed(description);
    }
}
