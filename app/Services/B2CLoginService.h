#pragma once

#include "Model/Accounts/B2CLoginModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The personal sign-in: e-mail address and password for the user's API key pair.
class B2CLoginService {
public:
    // The answer is read whatever its status; nothing when the request or the reading fails.
    QCoro::Task<std::optional<B2CLoginModel>> checkUserAuthentication(QObject* context, QString password,
                                                                      QString email);
};
