#pragma once

#include "BackendReply.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Second step of a password reset: the e-mailed code and the new password. The screens move on
// with the answer (PasswordResetMoves).
class SendCodeForgotPassServices {
public:
    // The answer whatever its status; a failure when the request fails. The two layouts send the
    // same request.
    QCoro::Task<Outcome<BackendReply>> sendCodeForgotPassDesktopServices(QString email, QString password,
                                                                         QString code);
    QCoro::Task<Outcome<BackendReply>> sendCodeForgotPassServices(QString email, QString password,
                                                                  QString code);
};
