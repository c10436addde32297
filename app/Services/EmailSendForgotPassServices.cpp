/*
 * Posts the e-mail address as a JSON object to forgot-password and hands back the reply whatever
 * its status, leaving the caller to read status and body. Only a thrown transfer or address error
 * becomes a failed Outcome.
 */
#include "EmailSendForgotPassServices.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

#include <nlohmann/json.hpp>

QCoro::Task<Outcome<BackendReply>>
EmailSendForgotPassServices::sendEmailSendForgotPassServicesDesktop(QString email) {
    // Only forwards, so both layouts send the identical request.
    co_return co_await sendEmailSendForgotPassServices(email);
}

QCoro::Task<Outcome<BackendReply>>
EmailSendForgotPassServices::sendEmailSendForgotPassServices(QString email) {
    try {
        // ordered_json keeps keys in insertion order; with its one key the body is a single
        // "email" member.
        nlohmann::ordered_json body;
        body["email"] = email.toStdString();
        const BackendReply reply =
            co_await BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("forgot-password")),
                                        BackendFrame::jsonHeaders(), QByteArray::fromStdString(body.dump()));
        // The answer's body is not logged: a reset answer may carry a code.
        qCDebug(lcBackend).noquote() << QStringLiteral("status of forgot password  service ") +
                                            QString::number(reply.status);
        qCDebug(lcBackend).noquote()
            << QStringLiteral("body of forgot password service (%1 bytes)").arg(reply.body.size());
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("forgot password  exception ") + description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
