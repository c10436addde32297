#pragma once

#include "Model/Accounts/UserDataModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The signed-in user's account record ("user/me").
class UserDataService {
public:
    QCoro::Task<std::optional<UserDataModel>> getUserInfo(QObject* context, QString credential,
                                                          QString identity);
};
