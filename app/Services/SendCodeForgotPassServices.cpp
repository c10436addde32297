#include "SendCodeForgotPassServices.h"

#include "BackendFrame.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

#include <nlohmann/json.hpp>

QCoro::Task<std::optional<BackendReply>>
SendCodeForgotPassServices::sendCodeForgotPassDesktopServices(QObject* context, QString email,
                                                              QString password, QString code) {
    co_return co_await send(context, email, password, code, true);
}

QCoro::Task<std::optional<BackendReply>>
SendCodeForgotPassServices::sendCodeForgotPassServices(QObject* context, QString email, QString password,
                                                       QString code) {
    co_return co_await send(context, email, password, code, false);
}

QCoro::Task<std::optional<BackendReply>> SendCodeForgotPassServices::send(QObject* context, QString email,
                                                                          QString password, QString code,
                                                                          bool desktop) {
    QPointer<QObject> guard(context);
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
        qCDebug(lcBackend).noquote()
            << QStringLiteral("body of sendCodeForgotPassServices service (%1 bytes)").arg(reply.body.size());
        if (reply.status == 200) {
            if (desktop)
                ServiceUi::navigate(
                    guard, {ServiceUi::Move::Replace, QStringLiteral("LoginScreenDesktop"), QString()});
            else
                ServiceUi::navigate(guard,
                                    {ServiceUi::Move::Push, QStringLiteral("SignInScreen"), QString()});
            ServiceUi::showToast(QStringLiteral("Password changed successfully! Kindly Login Again"));
        } else {
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
        }
        co_return reply;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("sendCodeForgotPassServices exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
