#pragma once

#include "Model/Accounts/EmailVerificationCodeModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Confirms a new e-mail address with the code the backend sent to it.
class UpdateEmailVerificationService {
public:
    // The answer of a 200; nothing otherwise (a rejected status shows a toast with its code).
    QCoro::Task<std::optional<EmailVerificationCodeModel>>
    updateEmailVerification(QObject* context, QString credential, QString identity, QString code);
};
