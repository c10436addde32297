/*
 * Changes the password through an account patch made with the key pair and builds an
 * UpdatePasswordModel from the answer. A failed patch returns its failure as it is. A throwing
 * parse is logged and becomes a failure with the exception text.
 */
#include "UpdatePasswordService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<UpdatePasswordModel>>
UpdatePasswordService::updatePassword(KeyPair keys, QString newPassword, QString previousPassword) {
    nlohmann::ordered_json body;
    // The current password goes under "password" and the new one under "new_password", which is
    // the reverse of this method's parameter order.
    body["password"] = previousPassword.toStdString();
    body["new_password"] = newPassword.toStdString();
    const Outcome<nlohmann::ordered_json> answer =
        co_await AccountPatch::send(keys, body, QStringLiteral("UpdatePasswordService"));
    if (!answer)
        co_return Outcome<UpdatePasswordModel>::failureOf(answer);
    try {
        co_return UpdatePasswordModel::fromJson(*answer);
    } catch (const std::exception& error) {
        const QString description = QString::fromUtf8(error.what());
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdatePasswordService exception ") + description;
        co_return Outcome<UpdatePasswordModel>::failed(description);
    }
}
