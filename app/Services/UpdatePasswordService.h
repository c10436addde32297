#pragma once

#include "Model/Accounts/UpdatePasswordModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Changes the password of the signed-in account.
class UpdatePasswordService {
public:
    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<UpdatePasswordModel>> updatePassword(KeyPair keys, QString newPassword,
                                                             QString previousPassword);
};
