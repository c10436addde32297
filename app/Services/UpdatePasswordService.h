#pragma once

#include "Model/Accounts/UpdatePasswordModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Changes the password of the signed-in account.
class UpdatePasswordService {
public:
    // The answer of a 200; nothing otherwise (a rejected status shows a toast with its code).
    QCoro::Task<std::optional<UpdatePasswordModel>> updatePassword(QObject* context, QString credential,
                                                                   QString identity, QString newPassword,
                                                                   QString previousPassword);
};
