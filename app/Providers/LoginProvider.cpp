#include "LoginProvider.h"

#include "Providers.h"
#include "Services/B2CLoginService.h"
#include "Services/SendSAMLResponseServices.h"

#include <QPointer>

LoginProvider::LoginProvider(Providers* providers) : QObject(providers) {}

QCoro::Task<Outcome<LoginService::Result>> LoginProvider::checkUserAuthentication(QString email) {
    QPointer<LoginProvider> self(this);
    LoginService service;
    Outcome<LoginService::Result> outcome = co_await service.checkUserAuthentication(email);
    if (self && outcome)
        _loginResponse = outcome->loginResponse;
    co_return outcome;
}

QCoro::Task<Outcome<B2CLoginModel>> LoginProvider::checkB2CUserAuthentication(QString password,
                                                                              QString email) {
    QPointer<LoginProvider> self(this);
    B2CLoginService service;
    Outcome<B2CLoginModel> outcome = co_await service.checkUserAuthentication(password, email);
    if (self && outcome)
        _b2cLoginModel = *outcome;
    co_return outcome;
}

QCoro::Task<Outcome<B2BSignInModel>> LoginProvider::postSendSAMLResponse(QString actionUrl, QString cookies,
                                                                         QString relayState,
                                                                         QString samlResponse) {
    QPointer<LoginProvider> self(this);
    SendSAMLResponseServices service;
    Outcome<B2BSignInModel> outcome =
        co_await service.postSendSAMLResponseServices(actionUrl, cookies, relayState, samlResponse);
    if (self && outcome)
        _b2bSignInModel = *outcome;
    co_return outcome;
}
