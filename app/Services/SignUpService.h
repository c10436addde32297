#pragma once

#include "Model/Accounts/SignUpResponse.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Registers a personal account. Registration does not sign the user in.
class SignUpService {
public:
    // The answer of a 200; a rejected status, or a failure for an unreadable answer or a failed
    // transport (the caller reports every one of them as a failed registration).
    QCoro::Task<Outcome<SignUpResponse>> getUserSignUp(QString phone, QString email, QString username,
                                                       QString password);
};
