#pragma once

#include "Model/Accounts/SignUpResponse.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Registers a personal account. Registration does not sign the user in.
class SignUpService {
public:
    // The answer of a 200; nothing for any other status, an unreadable answer or a failed transport
    // (the caller reports every one of them as a failed registration).
    QCoro::Task<std::optional<SignUpResponse>> getUserSignUp(QString phone, QString email, QString username,
                                                             QString password);
};
