#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// First step of a password reset: asks the backend to e-mail a code, then opens the next screen.
class EmailSendForgotPassServices {
public:
    QCoro::Task<std::optional<BackendReply>> sendEmailSendForgotPassServicesDesktop(QObject* context,
                                                                                    QString email);
    QCoro::Task<std::optional<BackendReply>> sendEmailSendForgotPassServices(QObject* context, QString email);

private:
    QCoro::Task<std::optional<BackendReply>> send(QObject* context, QString email, QString nextScreen);
};
