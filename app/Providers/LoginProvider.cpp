/*
 * Carries the sign-in flows for both layouts. The e-mail step picks the personal or the
 * institutional road. The personal sign-in posts the password; the institutional one posts the
 * credentials to the auth-state address and relays the SAML form back. Each operation holds the
 * loader flag through a LoaderGuard and returns quietly after any co_await if the provider was
 * destroyed. A sign-in writes the key pair and user id through storeCredentials before publishing
 * them with SessionKeyPair::set; forgetUser resets what the flows kept.
 */
#include "LoginProvider.h"

#include "HolderRequest.h"
#include "LoaderGuard.h"
#include "Providers.h"
#include "Services/B2CLoginService.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/GetAuthStateServices.h"
#include "Services/PostUserNamePass.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/SendSAMLResponseServices.h"
#include "Services/SignUpService.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AccountTexts.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QUrl>

namespace {
// Only the exact text "success" counts; a missing status is a failure.
bool isSuccess(const std::optional<std::string>& status) {
    return status && *status == "success";
}

// A missing value gives an empty string, so the checks below treat missing and empty alike.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// The institution's addresses carry its sign-in state in their path and query: a debug line
// names the host alone.
QString hostOf(const QString& address) {
    return QUrl(address).host();
}

} // namespace

LoginProvider::LoginProvider(Providers* providers) : QObject(providers) {}

// Notifies on every call, even when the value is unchanged.
void LoginProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

void LoginProvider::getEyeIcon() {
    hidePassword = !hidePassword;
    Q_EMIT notified();
}

QCoro::Task<LoginProvider::EmailStep> LoginProvider::login(QString email) {
    // An auth-state address of an earlier attempt must never receive this user's credentials.
    authStateUrl.clear();
    // The guard sets loader now and clears it at every co_return, including the early ones.
    LoaderGuard<LoginProvider> loading(this);
    const Outcome<LoginService::Result> result = co_await checkUserAuthentication(email);
    // The guard's QPointer is null once this provider is destroyed, so nothing below touches its
    // fields.
    if (!loading.alive() || !result)
        co_return EmailStep::NoAnswer;
    // Cookies are replaced only when the answer carries some; otherwise the last ones stay for the
    // SAML post-back.
    if (result->cookies) {
        cookies = *result->cookies;
        Q_EMIT notified();
    }
    const LoginResponse& answer = result->loginResponse;
    // The order matters: a non-success status ends here before the api address is read; a
    // non-empty apiUrl means a personal account, and anything else takes the institutional road.
    if (!isSuccess(answer.status))
        co_return EmailStep::UnknownEmail;
    if (answer.data && answer.data->apiUrl && !answer.data->apiUrl->empty())
        co_return EmailStep::PersonalAccount;

    qCDebug(lcAccounts) << "get Cookies : ";
    webUrl = text(answer.url);
    qCDebug(lcAccounts).noquote() << "Web URL: " + hostOf(webUrl);
    QString address;
    try {
        GetAuthStateServices service;
        address = co_await service.getGetAuthStateServices(webUrl);
    } catch (const std::exception& error) {
        qCDebug(lcAccounts).noquote() << "Error fetching auth state: " + QString::fromUtf8(error.what());
    }
    if (!loading.alive())
        co_return EmailStep::NoAnswer;
    // Set only after the alive check, so a destroyed provider is never written to.
    authStateUrl = address;
    qCDebug(lcAccounts).noquote() << "2nd API: " + hostOf(authStateUrl);
    if (authStateUrl.isEmpty()) {
        NoticeChannel::post(QString::fromUtf8(AccountTexts::somethingWentWrong));
        co_return EmailStep::NoAuthState;
    }
    co_return EmailStep::InstitutionAccount;
}

QCoro::Task<LoginProvider::SignIn> LoginProvider::b2CLoginServices(QString password, QString email,
                                                                   StillWanted wanted) {
    LoaderGuard<LoginProvider> loading(this);
    const Outcome<B2CLoginModel> reply = co_await checkB2CUserAuthentication(password, email);
    if (!loading.alive() || !reply)
        co_return SignIn::NoAnswer;
    // A "success" without the key pair or the user id cannot sign anyone in: it counts as a refusal.
    const SessionToken* token =
        reply->data && reply->data->sessionToken ? &*reply->data->sessionToken : nullptr;
    const bool complete = token && !text(token->keyIdentity).isEmpty() &&
                          !text(token->keyCredential).isEmpty() && token->oUser && token->oUser->oId;
    if (!isSuccess(reply->status) || !complete) {
        NoticeChannel::post(QString::fromUtf8(AccountTexts::incorrectPassword));
        co_return SignIn::Refused;
    }
    const KeyPair keys{.identity = text(token->keyIdentity), .credential = text(token->keyCredential)};
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    auto storing = storeCredentials(keys, QString::number(*token->oUser->oId), wanted);
    // The outcome of storing is the outcome of the sign-in: NoAnswer, Left or SignedIn.
    const SignIn outcome = co_await std::move(storing);
    qCDebug(lcAccounts) << "B2C key Identity ";
    qCDebug(lcAccounts) << "B2C key credential ";
    qCDebug(lcAccounts) << "B2C userID ";
    co_return outcome;
}

QCoro::Task<LoginProvider::SignIn> LoginProvider::postUserNamePassword(QString password, QString userId,
                                                                       StillWanted wanted) {
    LoaderGuard<LoginProvider> loading(this);
    QMap<QString, QString> form;
    // Without an auth-state address no request is sent; the form stays empty, and the empty
    // SAMLResponse below gives Refused.
    if (!authStateUrl.isEmpty()) {
        try {
            PostUserNamePass service;
            form = co_await service.postUsernameAndPassword(authStateUrl, password, userId);
        } catch (const std::exception& error) {
            qCDebug(lcAccounts).noquote()
                << "Error posting the credentials: " + QString::fromUtf8(error.what());
        }
    }
    if (!loading.alive())
        co_return SignIn::NoAnswer;
    // Each field is overwritten even when the form lacks it, so values from an earlier attempt do
    // not carry over.
    actionUrl = form.value(QStringLiteral("actionUrl"));
    relayState = form.value(QStringLiteral("RelayState"));
    qCDebug(lcAccounts).noquote() << "API " + hostOf(actionUrl);
    qCDebug(lcAccounts) << "RelayStateCode ";
    samlResponse = form.value(QStringLiteral("SAMLResponse"));
    if (samlResponse.isEmpty()) {
        NoticeChannel::post(QString::fromUtf8(AccountTexts::incorrectUserIdAndPassword));
        co_return SignIn::Refused;
    }
    const Outcome<B2BSignInModel> reply =
        co_await postSendSAMLResponse(actionUrl, cookies, relayState, samlResponse);
    if (!loading.alive() || !reply)
        co_return SignIn::NoAnswer;
    // The same rule as the personal sign-in: both keys and a user id are needed.
    if (text(reply->identity).isEmpty() || text(reply->credential).isEmpty() || !reply->userId) {
        NoticeChannel::post(QString::fromUtf8(AccountTexts::incorrectUserIdAndPassword));
        co_return SignIn::Refused;
    }
    const QString id = QString::number(*reply->userId);
    const KeyPair keys{.identity = text(reply->identity), .credential = text(reply->credential)};
    auto storing = storeCredentials(keys, id, wanted);
    const SignIn outcome = co_await std::move(storing);
    qCDebug(lcAccounts) << "B2B key Identity ";
    qCDebug(lcAccounts) << "B2B key credential ";
    qCDebug(lcAccounts).noquote() << "B2B userID " + id;
    co_return outcome;
}

QCoro::Task<LoginProvider::SignIn> LoginProvider::storeCredentials(KeyPair keys, QString userId,
                                                                   StillWanted wanted) {
    // An empty StillWanted means the sign-in is always wanted; left() is checked before any write
    // and again after all of them.
    const auto left = [&wanted] { return wanted && !wanted(); };
    if (left()) {
        qCDebug(lcAccounts) << "the sign-in's screen was left: nothing stored";
        co_return SignIn::Left;
    }
    // The writes take their time in the key store: the window may close meanwhile, so they go
    // through a preference of their own rather than the holder's.
    CustomSharedPreference store;
    // The && short-circuits, so a failed write skips the later ones, and the removal below clears
    // whatever was written.
    const bool stored = co_await store.setSPValue(CustomSharedPreference::identityKey, keys.identity) &&
                        co_await store.setSPValue(CustomSharedPreference::credentialKey, keys.credential) &&
                        co_await store.setSPValue(CustomSharedPreference::userIdKey, userId);
    if (!stored) {
        // Half a key pair would count as signed in at the next start.
        co_await removeCredentials();
        qCDebug(lcAccounts) << "the key pair could not be stored";
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
        co_return SignIn::NoAnswer;
    }
    if (left()) {
        // Left while the pair was being written: no screen goes on to the loading screen.
        co_await removeCredentials();
        qCDebug(lcAccounts) << "the sign-in's screen was left: the key pair is removed again";
        co_return SignIn::Left;
    }
    // Published to the running session only once the store holds all three values and the screen
    // is still there.
    SessionKeyPair::set(keys, userId);
    co_return SignIn::SignedIn;
}

QCoro::Task<> LoginProvider::removeCredentials() {
    CustomSharedPreference store;
    // Removes all three keys, whichever of them were written.
    for (const QString& key : {CustomSharedPreference::identityKey, CustomSharedPreference::credentialKey,
                               CustomSharedPreference::userIdKey})
        co_await store.removeKey(key);
}

QCoro::Task<bool> LoginProvider::signUp(QString phone, QString email, QString name, QString password) {
    LoaderGuard<LoginProvider> loading(this);
    // Starts as a failure, so an exception from the service still yields false and posts the
    // notice.
    Outcome<SignUpResponse> reply = Outcome<SignUpResponse>::failed(QStringLiteral("not sent"));
    try {
        SignUpService service;
        reply = co_await service.getUserSignUp(phone, email, name, password);
    } catch (const std::exception& error) {
        qCDebug(lcAccounts).noquote() << "Sign-up failed: " + QString::fromUtf8(error.what());
    }
    const bool registered = reply && isSuccess(reply->status);
    if (!registered)
        NoticeChannel::post(AccountTexts::failed.text());
    co_return registered;
}

QCoro::Task<Outcome<BackendReply>> LoginProvider::sendEmailForgotPass(QString email) {
    LoaderGuard<LoginProvider> loading(this);
    EmailSendForgotPassServices service;
    // An exception from the service leaves this coroutine to reach the caller; the guard still
    // clears the loader flag.
    co_return co_await service.sendEmailSendForgotPassServicesDesktop(email);
}

QCoro::Task<Outcome<BackendReply>> LoginProvider::sendCodeForgotPassServices(QString email, QString password,
                                                                             QString code) {
    LoaderGuard<LoginProvider> loading(this);
    SendCodeForgotPassServices service;
    co_return co_await service.sendCodeForgotPassDesktopServices(email, password, code);
}

QCoro::Task<Outcome<LoginService::Result>> LoginProvider::checkUserAuthentication(QString email) {
    LoginService service;
    // HolderRequest::keep is given this provider and a callback that copies the answer's login
    // response into _loginResponse.
    auto pending = HolderRequest::keep(
        this, service.checkUserAuthentication(email),
        [this](const LoginService::Result& result) { _loginResponse = result.loginResponse; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<B2CLoginModel>> LoginProvider::checkB2CUserAuthentication(QString password,
                                                                              QString email) {
    B2CLoginService service;
    auto pending = HolderRequest::keep(this, service.checkUserAuthentication(password, email),
                                       [this](const B2CLoginModel& model) { _b2cLoginModel = model; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<B2BSignInModel>> LoginProvider::postSendSAMLResponse(QString formAction,
                                                                         QString cookieText, QString relay,
                                                                         QString assertion) {
    SendSAMLResponseServices service;
    auto pending = HolderRequest::keep(
        this, service.postSendSAMLResponseServices(formAction, cookieText, relay, assertion),
        [this](const B2BSignInModel& model) { _b2bSignInModel = model; });
    co_return co_await std::move(pending);
}

// Clears the institutional values, cookies and stored answers, drops the loader flag and notifies
// once; hidePassword and the key store are left as they are.
void LoginProvider::forgetUser() {
    webUrl.clear();
    authStateUrl.clear();
    samlResponse.clear();
    cookies.clear();
    actionUrl.clear();
    relayState.clear();
    _b2cLoginModel.reset();
    _b2bSignInModel.reset();
    _loginResponse.reset();
    loader = false;
    Q_EMIT notified();
}
