/*
 * Keeps the signed-in user's account record and the profile's row flags, and runs the e-mail and
 * password changes. Each public change holds a LoaderGuard for its whole run and reads the session
 * key pair. It then sends its request through the matching send method, which posts the generic
 * failure text for a rejected outcome. Finally it maps the answer to a Change and posts the text
 * the user sees. The setters and forgetUser emit notified, but the user-record request stores its
 * result silently.
 */
#include "UserDataProvider.h"

#include "HolderRequest.h"
#include "LoaderGuard.h"
#include "Providers.h"
#include "Services/UpdateEmailService.h"
#include "Services/UpdateEmailVerificationService.h"
#include "Services/UpdatePasswordService.h"
#include "Services/UserDataService.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppTexts.h"

#include <QPointer>

namespace {
// An account change the backend refuses shows the generic failure text with the status.
template <class T> void noticeRejectedChange(const Outcome<T>& outcome) {
    // Only a rejected outcome posts here; a status of 409 posts the generic text followed by "
    // 409". An outcome that is not rejected posts nothing from this helper.
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text() + QLatin1Char(' ') +
                            QString::number(outcome.status()));
}

// A change counts as taken only when the model has a status equal to "success"; a missing status
// or any other text counts as refused.
template <class T> bool changeTaken(const T& model) {
    return model.status && *model.status == "success";
}
} // namespace

UserDataProvider::UserDataProvider(Providers* providers) : QObject(providers) {}

void UserDataProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

void UserDataProvider::setTermOfUse(bool value) {
    termOfUse = value;
    Q_EMIT notified();
}

void UserDataProvider::setAnalytics(bool value) {
    analytics = value;
    Q_EMIT notified();
}

void UserDataProvider::setAbout(bool value) {
    about = value;
    Q_EMIT notified();
}

void UserDataProvider::forgetUser() {
    // The loader flag is cleared along with the record, so no spinner stays on after sign-out.
    userDataModel.reset();
    loader = false;
    Q_EMIT notified();
}

QCoro::Task<Outcome<UserDataModel>> UserDataProvider::getUserInfo(KeyPair keys) {
    UserDataService service;
    // The callback writes a received record into userDataModel and emits nothing, so screens see
    // it only on their next rebuild.
    auto pending = HolderRequest::keep(this, service.getUserInfo(keys),
                                       [this](const UserDataModel& model) { userDataModel = model; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<UpdateEmailModel>> UserDataProvider::sendEmailChange(QString email, KeyPair keys) {
    UpdateEmailService service;
    Outcome<UpdateEmailModel> outcome = co_await service.updateEmail(email, keys);
    noticeRejectedChange(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<EmailVerificationCodeModel>> UserDataProvider::sendEmailVerification(KeyPair keys,
                                                                                         QString code) {
    UpdateEmailVerificationService service;
    Outcome<EmailVerificationCodeModel> outcome = co_await service.updateEmailVerification(keys, code);
    noticeRejectedChange(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<UpdatePasswordModel>>
UserDataProvider::sendPasswordChange(KeyPair keys, QString newPassword, QString previousPassword) {
    UpdatePasswordService service;
    Outcome<UpdatePasswordModel> outcome =
        co_await service.updatePassword(keys, newPassword, previousPassword);
    noticeRejectedChange(outcome);
    co_return outcome;
}

QCoro::Task<UserDataProvider::Change> UserDataProvider::updateEmail(QString email) {
    // The guard is created before the first await so the loader flag covers the key-pair read as
    // well.
    LoaderGuard<UserDataProvider> loading(this);
    const KeyPair keys = co_await SessionKeyPair::pair();
    const Outcome<UpdateEmailModel> reply = co_await sendEmailChange(email, keys);
    // NoAnswer covers two cases: the guard reports that the provider is gone after the awaits, or
    // the outcome holds no answer. Any failure text was already posted by the send step.
    if (!loading.alive() || !reply)
        co_return Change::NoAnswer;
    if (!changeTaken(*reply)) {
        NoticeChannel::post(QStringLiteral("Email is already used! Kindly add new email address"));
        co_return Change::Refused;
    }
    NoticeChannel::post(QStringLiteral("Check your email: ") + email +
                        QStringLiteral(" and fill token here"));
    co_return Change::Done;
}

QCoro::Task<UserDataProvider::Change> UserDataProvider::emailVerificationCodeModel(QString code) {
    LoaderGuard<UserDataProvider> loading(this);
    // The session counter is read before any await, so the reload below can tell whether the user
    // signed out while the code was being checked.
    const quint64 started = HolderRequest::session();
    const KeyPair keys = co_await SessionKeyPair::pair();
    const Outcome<EmailVerificationCodeModel> reply = co_await sendEmailVerification(keys, code);
    if (!loading.alive() || !reply)
        co_return Change::NoAnswer;
    if (!changeTaken(*reply)) {
        NoticeChannel::post(QStringLiteral("Invalid verification Code"));
        co_return Change::Refused;
    }
    // The record still holds the previous address: the profile shown next must read the new one
    // (unless the user signed out meanwhile).
    if (HolderRequest::isCurrent(started))
        co_await getUserInfo(keys);
    // This text is posted after the reload, or after skipping it, so it always follows a
    // successful confirmation.
    NoticeChannel::post(QStringLiteral("Email updated successfully! Kindly log out and log back in"));
    co_return Change::Done;
}

QCoro::Task<UserDataProvider::Change> UserDataProvider::updatePassword(QString newPassword,
                                                                       QString previousPassword) {
    LoaderGuard<UserDataProvider> loading(this);
    const KeyPair keys = co_await SessionKeyPair::pair();
    const Outcome<UpdatePasswordModel> reply =
        co_await sendPasswordChange(keys, newPassword, previousPassword);
    if (!loading.alive() || !reply)
        co_return Change::NoAnswer;
    if (!changeTaken(*reply)) {
        // An answer without a status still tells the user the password was not taken.
        const QString status =
            reply->status ? QString::fromStdString(*reply->status) : QStringLiteral("Password not updated");
        // A status of "failed" posts "failed: wrong password", and an answer with no status posts
        // "Password not updated: wrong password".
        NoticeChannel::post(status + QStringLiteral(": wrong password"));
        co_return Change::Refused;
    }
    NoticeChannel::post(QStringLiteral("Password updated successfully"));
    co_return Change::Done;
}
