#include "UpdatePasswordService.h"

#include "AccountPatch.h"
#include "Utils/Logging.h"

QCoro::Task<std::optional<UpdatePasswordModel>>
UpdatePasswordService::updatePassword(QObject* context, QString credential, QString identity,
                                      QString newPassword, QString previousPassword) {
    nlohmann::ordered_json body;
    body["password"] = previousPassword.toStdString();
    body["new_password"] = newPassword.toStdString();
    const std::optional<nlohmann::ordered_json> answer = co_await AccountPatch::send(
        context, credential, identity, body, QStringLiteral("UpdatePasswordService"));
    if (!answer)
        co_return std::nullopt;
    try {
        co_return UpdatePasswordModel::fromJson(*answer);
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("UpdatePasswordService exception ") +
                                            QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}
