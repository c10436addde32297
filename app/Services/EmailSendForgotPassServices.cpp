#include "EmailSendForgotPassServices.h"

#include "BackendFrame.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

#include <nlohmann/json.hpp>

QCoro::Task<std::optional<BackendReply>>
EmailSendForgotPassServices::sendEmailSendForgotPassServicesDesktop(QObject* context, QString email) {
    co_return co_await send(context, email, QStringLiteral("ResetPasswordTwoDesktop"));
}

QCoro::Task<std::optional<BackendReply>>
EmailSendForgotPassServices::sendEmailSendForgotPassServices(QObject* context, QString email) {
    co_return co_await send(context, email, QStringLiteral("CheckEmailScreen"));
}

QCoro::Task<std::optional<BackendReply>> EmailSendForgotPassServices::send(QObject* context, QString email,
                                                                           QString nextScreen) {
    QPointer<QObject> guard(context);
    try {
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
        if (reply.status == 200)
            ServiceUi::navigate(guard, {ServiceUi::Move::Push, nextScreen, email});
        else
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
        co_return reply;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("forgot password  exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
