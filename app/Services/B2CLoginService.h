#pragma once

#include "Model/Accounts/B2CLoginModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The personal sign-in: e-mail address and password for the user's API key pair.
class B2CLoginService {
public:
    // The answer is read whatever its status; a failure when the request or the reading fails.
    QCoro::Task<Outcome<B2CLoginModel>> checkUserAuthentication(QString password, QString email);
};
