#include "UserDataProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/UpdateEmailService.h"
#include "Services/UpdateEmailVerificationService.h"
#include "Services/UpdatePasswordService.h"
#include "Services/UserDataService.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

namespace {
// An account change the backend refuses shows the generic failure text with the status.
template <class T> void noticeRejectedChange(const Outcome<T>& outcome) {
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text() + QLatin1Char(' ') +
                            QString::number(outcome.status()));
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
    userDataModel.reset();
    loader = false;
    Q_EMIT notified();
}

QCoro::Task<Outcome<UserDataModel>> UserDataProvider::getUserInfo(QString credential, QString identity) {
    UserDataService service;
    auto pending = HolderRequest::keep(this, service.getUserInfo(credential, identity),
                                       [this](const UserDataModel& model) { userDataModel = model; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<UpdateEmailModel>> UserDataProvider::sendEmailChange(QString email, QString credential,
                                                                         QString identity) {
    UpdateEmailService service;
    Outcome<UpdateEmailModel> outcome = co_await service.updateEmail(email, credential, identity);
    noticeRejectedChange(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<EmailVerificationCodeModel>>
UserDataProvider::sendEmailVerification(QString credential, QString identity, QString code) {
    UpdateEmailVerificationService service;
    Outcome<EmailVerificationCodeModel> outcome =
        co_await service.updateEmailVerification(credential, identity, code);
    noticeRejectedChange(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<UpdatePasswordModel>> UserDataProvider::sendPasswordChange(QString credential,
                                                                               QString identity,
                                                                               QString newPassword,
                                                                               QString previousPassword) {
    UpdatePasswordService service;
    Outcome<UpdatePasswordModel> outcome =
        co_await service.updatePassword(credential, identity, newPassword, previousPassword);
    noticeRejectedChange(outcome);
    co_return outcome;
}
