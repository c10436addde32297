#pragma once

#include "Model/Accounts/B2BSignInModel.h"
#include "Model/Accounts/B2CLoginModel.h"
#include "Model/Accounts/LoginResponse.h"
#include "Services/BackendReply.h"
#include "Services/LoginService.h"
#include "Services/Outcome.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/KeyPair.h"

#include <functional>
#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

// Everything before the user is signed in: the request flag whose spinner the sign-in, sign-up and
// reset screens show, the password fields' hide flag, the values the institutional road carries
// from one request to the next, and the last answer of each sign-in request. Its operations are
// shared by both layouts: each answers where the road goes on, and the screens make the move.
class LoginProvider : public QObject {
    Q_OBJECT
public:
    explicit LoginProvider(Providers* providers);

    // Where the e-mail step sends the user.
    enum class EmailStep {
        NoAnswer,           // the request or its reading failed: the screen stays, nothing shown
        PersonalAccount,    // on to the password of the personal account
        InstitutionAccount, // on to the institution's credentials (authStateUrl is set)
        NoAuthState,        // institutional, but its sign-in page named no auth-state address
        UnknownEmail,       // the backend does not know the address
    };
    // How a sign-in ended.
    enum class SignIn {
        NoAnswer, // no usable answer: nothing stored, the screen stays
        Refused,  // the backend (or the identity provider) refused: nothing stored
        SignedIn, // the key pair and the user id are stored: on to the loading screen
        Left,     // accepted, but the screen that asked was left meanwhile: nothing stored
    };
    // Whether the screen that started a sign-in can still go on to the loading screen. A sign-in
    // stores the key pair only while it can, so that a stored pair always comes with the loading
    // screen (without it the next start would skip the sign-in, with nothing loaded now).
    using StillWanted = std::function<bool()>;

    // A request of a sign-in, sign-up or reset operation is under way.
    bool loader = false;
    // The sign-in password fields hide their text; one flag for all of them, kept for the run.
    bool hidePassword = true;
    // The institutional road: the sign-in page named by the last e-mail step, the auth-state
    // address read from it, and what the identity provider's answer carried back.
    QString webUrl;
    QString authStateUrl;
    QString samlResponse;
    // The Set-Cookie text of the last e-mail step that set one; it goes to the SAML post-back only.
    QString cookies;
    QString actionUrl;
    QString relayState;

    // The last answer of each sign-in request, put here by the request's operation below without
    // notifying; a failed request leaves the earlier answer.
    std::optional<B2CLoginModel> _b2cLoginModel;
    std::optional<B2BSignInModel> _b2bSignInModel;
    std::optional<LoginResponse> _loginResponse;

    CustomSharedPreference preference;

    void setLoader(bool value);
    // Flips hidePassword.
    void getEyeIcon();

    // The e-mail step. Every step starts without the auth-state address of an earlier one.
    QCoro::Task<EmailStep> login(QString email);
    // The personal sign-in; a refusal posts "Incorrect Password".
    QCoro::Task<SignIn> b2CLoginServices(QString password, QString email, StillWanted wanted = {});
    // The institutional sign-in at authStateUrl; a refusal posts "Incorrect User ID & Password".
    QCoro::Task<SignIn> postUserNamePassword(QString password, QString userId, StillWanted wanted = {});
    // The registration; true when the backend registered the account. It does not sign in.
    QCoro::Task<bool> signUp(QString phone, QString email, QString name, QString password);
    // The two requests of a password reset, with the loader flag set while each runs.
    QCoro::Task<Outcome<BackendReply>> sendEmailForgotPass(QString email);
    QCoro::Task<Outcome<BackendReply>> sendCodeForgotPassServices(QString email, QString password,
                                                                  QString code);

    // The e-mail step's request; its answer goes to _loginResponse.
    QCoro::Task<Outcome<LoginService::Result>> checkUserAuthentication(QString email);
    // The personal sign-in request; its answer goes to _b2cLoginModel.
    QCoro::Task<Outcome<B2CLoginModel>> checkB2CUserAuthentication(QString password, QString email);
    // The SAML post-back; its answer goes to _b2bSignInModel.
    QCoro::Task<Outcome<B2BSignInModel>> postSendSAMLResponse(QString actionUrl, QString cookies,
                                                              QString relayState, QString samlResponse);

    // Forgets everything of the last sign-in (sign-out): answers, institutional values, cookies.
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    // Stores the key pair and the user id, each write done before the next, while the sign-in is
    // still wanted; a pair stored when it no longer is, is removed again.
    QCoro::Task<SignIn> storeCredentials(KeyPair keys, QString userId, StillWanted wanted);
    static QCoro::Task<> removeCredentials();
};
