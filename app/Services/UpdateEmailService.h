#pragma once

#include "Model/Accounts/UpdateEmailModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Changes the e-mail address of the signed-in account; the backend e-mails a code to the new one.
class UpdateEmailService {
public:
    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<UpdateEmailModel>> updateEmail(QString email, KeyPair keys);
};
