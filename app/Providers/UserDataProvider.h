#pragma once

#include "Model/Accounts/EmailVerificationCodeModel.h"
#include "Model/Accounts/UpdateEmailModel.h"
#include "Model/Accounts/UpdatePasswordModel.h"
#include "Model/Accounts/UserDataModel.h"
#include "Services/Outcome.h"
#include "Utils/KeyPair.h"

#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class UserDataProvider : public QObject {
    Q_OBJECT
public:
    explicit UserDataProvider(Providers* providers);

    // How an account change ended; the screens make the move.
    enum class Change {
        NoAnswer, // no usable answer (the failure text, if any, is posted): the screen stays
        Refused,  // the backend answered but did not take the change (its text is posted)
        Done,     // the change was taken (its text is posted)
    };

    // The signed-in user's account record, written by the user request without notifying;
    // cleared at sign-out only.
    std::optional<UserDataModel> userDataModel;
    // The request flag of the e-mail and password changes.
    bool loader = false;
    // The pointer is over the profile's terms-of-use, analytics or about row.
    bool termOfUse = false;
    bool analytics = false;
    bool about = false;

    void setLoader(bool value);
    void setTermOfUse(bool value);
    void setAnalytics(bool value);
    void setAbout(bool value);
    // Forgets the signed-in user (sign-out).
    void forgetUser();

    // The account changes of the compact profile, with the key pair from the preferences and the
    // loader flag set while each runs. A confirmed e-mail reloads the user record, so the profile
    // shows the new address at once.
    QCoro::Task<Change> updateEmail(QString email);
    QCoro::Task<Change> emailVerificationCodeModel(QString code);
    QCoro::Task<Change> updatePassword(QString newPassword, QString previousPassword);

    // The user-record request: a record replaces userDataModel without notifying.
    QCoro::Task<Outcome<UserDataModel>> getUserInfo(KeyPair keys);
    // The account-change requests; a rejected status posts the generic failure text, a blank and
    // the status.
    QCoro::Task<Outcome<UpdateEmailModel>> sendEmailChange(QString email, KeyPair keys);
    QCoro::Task<Outcome<EmailVerificationCodeModel>> sendEmailVerification(KeyPair keys, QString code);
    QCoro::Task<Outcome<UpdatePasswordModel>> sendPasswordChange(KeyPair keys, QString newPassword,
                                                                 QString previousPassword);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
