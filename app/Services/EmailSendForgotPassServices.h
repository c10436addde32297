#pragma once

#include "BackendReply.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// First step of a password reset: asks the backend to e-mail a code. The screens move on with
// the answer (PasswordResetMoves).
class EmailSendForgotPassServices {
public:
    // The answer whatever its status; a failure when the request fails. The two layouts send the
    // same request.
    QCoro::Task<Outcome<BackendReply>> sendEmailSendForgotPassServicesDesktop(QString email);
    QCoro::Task<Outcome<BackendReply>> sendEmailSendForgotPassServices(QString email);
};
