#pragma once

#include "Model/Accounts/LoginResponse.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The e-mail step of every sign-in: the backend tells a personal account from an institutional one.
class LoginService {
public:
    struct Result {
        LoginResponse loginResponse;
        // The answer's Set-Cookie text (several lines joined by ", "), or nothing.
        std::optional<QString> cookies;
    };

    // The answer is read whatever its status; a failure when the request or the reading fails.
    QCoro::Task<Outcome<Result>> checkUserAuthentication(QString email);
};
