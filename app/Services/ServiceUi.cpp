#include "ServiceUi.h"

#include <QLocale>

namespace {
ServiceUi::ToastHook& toastHook() {
    static ServiceUi::ToastHook hook;
    return hook;
}
ServiceUi::NavigationHook& navigationHook() {
    static ServiceUi::NavigationHook hook;
    return hook;
}
ServiceUi::FrenchTest& frenchTest() {
    static ServiceUi::FrenchTest test;
    return test;
}
} // namespace

void ServiceUi::showToast(QObject* context, const QString& text) {
    if (toastHook())
        toastHook()(context, text);
}

void ServiceUi::navigate(QObject* context, const Navigation& navigation) {
    if (navigationHook())
        navigationHook()(context, navigation);
}

bool ServiceUi::isFrench(QObject* context) {
    if (frenchTest())
        return frenchTest()(context);
    return QLocale().language() == QLocale::French;
}

QString ServiceUi::genericFailure(QObject* context) {
    return isFrench(context) ? QStringLiteral("Quelque chose s'est mal passé")
                             : QStringLiteral("Something went wrong");
}

void ServiceUi::setToastHook(ToastHook hook) {
    toastHook() = std::move(hook);
}
void ServiceUi::setNavigationHook(NavigationHook hook) {
    navigationHook() = std::move(hook);
}
void ServiceUi::setFrenchTest(FrenchTest test) {
    frenchTest() = std::move(test);
}
