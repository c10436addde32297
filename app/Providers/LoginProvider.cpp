#include "LoginProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/B2CLoginService.h"
#include "Services/SendSAMLResponseServices.h"

LoginProvider::LoginProvider(Providers* providers) : QObject(providers) {}

QCoro::Task<Outcome<LoginService::Result>> LoginProvider::checkUserAuthentication(QString email) {
    LoginService service;
    co_return co_await HolderRequest::keep(
        this, service.checkUserAuthentication(email),
        [this](const LoginService::Result& result) { _loginResponse = result.loginResponse; });
}

QCoro::Task<Outcome<B2CLoginModel>> LoginProvider::checkB2CUserAuthentication(QString password,
                                                                              QString email) {
    B2CLoginService service;
    co_return co_await HolderRequest::keep(this, service.checkUserAuthentication(password, email),
                                           [this](const B2CLoginModel& model) { _b2cLoginModel = model; });
}

QCoro::Task<Outcome<B2BSignInModel>> LoginProvider::postSendSAMLResponse(QString actionUrl, QString cookies,
                                                                         QString relayState,
                                                                         QString samlResponse) {
    SendSAMLResponseServices service;
    co_return co_await HolderRequest::keep(
        this, service.postSendSAMLResponseServices(actionUrl, cookies, relayState, samlResponse),
        [this](const B2BSignInModel& model) { _b2bSignInModel = model; });
}
