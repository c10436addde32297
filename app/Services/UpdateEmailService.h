#pragma once

#include "Model/Accounts/UpdateEmailModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Changes the e-mail address of the signed-in account; the backend e-mails a code to the new one.
class UpdateEmailService {
public:
    // The answer of a 200; nothing otherwise (a rejected status shows a toast with its code).
    QCoro::Task<std::optional<UpdateEmailModel>> updateEmail(QObject* context, QString email,
                                                             QString credential, QString identity);
};
