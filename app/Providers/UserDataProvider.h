#pragma once

#include "Model/Accounts/EmailVerificationCodeModel.h"
#include "Model/Accounts/UpdateEmailModel.h"
#include "Model/Accounts/UpdatePasswordModel.h"
#include "Model/Accounts/UserDataModel.h"
#include "Services/Outcome.h"

#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class UserDataProvider : public QObject {
    Q_OBJECT
public:
    explicit UserDataProvider(Providers* providers);

    // The signed-in user's account record, written by the user request without notifying and
    // never cleared.
    std::optional<UserDataModel> userDataModel;

    // The user-record request: a record replaces userDataModel without notifying.
    QCoro::Task<Outcome<UserDataModel>> getUserInfo(QString credential, QString identity);
    // The account-change requests; a rejected status posts the generic failure text, a blank and
    // the status.
    QCoro::Task<Outcome<UpdateEmailModel>> sendEmailChange(QString email, QString credential,
                                                           QString identity);
    QCoro::Task<Outcome<EmailVerificationCodeModel>> sendEmailVerification(QString credential,
                                                                           QString identity, QString code);
    QCoro::Task<Outcome<UpdatePasswordModel>>
    sendPasswordChange(QString credential, QString identity, QString newPassword, QString previousPassword);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
