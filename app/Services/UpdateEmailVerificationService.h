#pragma once

#include "Model/Accounts/EmailVerificationCodeModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Confirms a new e-mail address with the code the backend sent to it.
class UpdateEmailVerificationService {
public:
    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<EmailVerificationCodeModel>> updateEmailVerification(KeyPair keys, QString code);
};
