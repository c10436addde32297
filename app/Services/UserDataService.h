#pragma once

#include "Model/Accounts/UserDataModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The signed-in user's account record ("user/me").
class UserDataService {
public:
    QCoro::Task<Outcome<UserDataModel>> getUserInfo(KeyPair keys);
};
