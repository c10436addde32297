/*
 * Posts the e-mail, the code as "token" and the new password to the forgot-password endpoint.
 * Every status is passed back as the answer for the caller to judge. Only a thrown exception
 * becomes a failure, logged with its description.
 */
#include "SendCodeForgotPassServices.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

#include <nlohmann/json.hpp>

QCoro::Task<Outcome<BackendReply>>
SendCodeForgotPassServices::sendCodeForgotPassDesktopServices(QString email, QString password, QString code) {
    // The desktop entry point adds nothing of its own and sends the same request.
    co_return co_await sendCodeForgotPassServices(email, password, code);
}

QCoro::Task<Outcome<BackendReply>>
SendCodeForgotPassServices::sendCodeForgotPassServices(QString email, QString password, QString code) {
    try {
        nlohmann::ordered_json body;
        body["email"] = email.toStdString();
        body["token"] = code.toStdString();
        body["password"] = password.toStdString();
        const BackendReply reply =
            co_await BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("forgot-password")),
                                        BackendFrame::jsonHeaders(), QByteArray::fromStdString(body.dump()));
        qCDebug(lcBackend).noquote() << QStringLiteral("status of sendCodeForgotPassServices service ") +
                                            QString::number(reply.status);
        // Logs only the body's size, not its content.
        qCDebug(lcBackend).noquote()
            << QStringLiteral("body of sendCodeForgotPassServices service (%1 bytes)").arg(reply.body.size());
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("sendCodeForgotPassServices exception ") + description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
