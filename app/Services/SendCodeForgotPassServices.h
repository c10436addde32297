#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Second step of a password reset: the e-mailed code and the new password.
class SendCodeForgotPassServices {
public:
    QCoro::Task<std::optional<BackendReply>>
    sendCodeForgotPassDesktopServices(QObject* context, QString email, QString password, QString code);
    QCoro::Task<std::optional<BackendReply>> sendCodeForgotPassServices(QObject* context, QString email,
                                                                        QString password, QString code);

private:
    QCoro::Task<std::optional<BackendReply>> send(QObject* context, QString email, QString password,
                                                  QString code, bool desktop);
};
