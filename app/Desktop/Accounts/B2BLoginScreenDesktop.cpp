/*
 * Builds the institution sign-in form of user id and password and sends the credentials through
 * LoginProvider. loginChanged() enables Next only while the provider holds an auth-state address.
 * next() validates both fields and refuses while a request is loading, then starts the signIn
 * coroutine, which replaces this route with the loading screen on success.
 */
#include "B2BLoginScreenDesktop.h"

#include "Components/CustomTextFieldDesktop.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

B2BLoginScreenDesktop::B2BLoginScreenDesktop(QWidget* parent) : AccountFormPage(true, parent) {
    setObjectName(QStringLiteral("B2BLoginScreenDesktop"));
    setTexts(QStringLiteral("Log in"), QStringLiteral("Please enter your "), QStringLiteral("credentials"));

    FieldOptions user;
    user.hintText = QStringLiteral("User ID");
    user.validator = AccountFieldRules::userId;
    user.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    user.autofocus = true;
    user.narrow = true;
    m_userId = new CustomTextFieldDesktop(user);
    m_userId->setObjectName(QStringLiteral("userIdField"));

    FieldOptions password;
    password.hintText = QStringLiteral("Password");
    password.validator = AccountFieldRules::signInPassword;
    password.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    m_password = makeSignInPasswordField(password, [this] { next(); });

    m_back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });

    content()->addWidget(m_userId);
    content()->addWidget(m_password);
    content()->addSpacing(8);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    windowResized();
    loginChanged();
}

void B2BLoginScreenDesktop::loginChanged() {
    // A call before Next is built is ignored; the constructor calls this at its end to set the
    // initial state.
    if (!m_next)
        return;
    LoginProvider* login = loginProvider();
    m_next->setEnabled(login && !login->authStateUrl.isEmpty());
}

void B2BLoginScreenDesktop::next() {
    LoginProvider* login = loginProvider();
    // Both fields are validated into separate flags before the check, so each one shows its own
    // error instead of stopping at the first invalid field.
    const bool userIdValid = m_userId->validate();
    const bool passwordValid = m_password->validate();
    if (!userIdValid || !passwordValid || !login || login->loader || login->authStateUrl.isEmpty())
        return;
    signIn(m_password->text(), m_userId->text());
}

QCoro::Task<> B2BLoginScreenDesktop::signIn(QString password, QString userId) {
    // A guarded pointer, because the page may be closed while the request runs. The callback tells
    // the provider whether the page still has a navigator as top route.
    QPointer<B2BLoginScreenDesktop> self(this);
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    auto signingIn = loginProvider()->postUserNamePassword(
        password, userId, [self] { return self && Navigator::ofTopRoute(self); });
    const LoginProvider::SignIn outcome = co_await std::move(signingIn);
    // Only a successful sign-in moves on, and it replaces this page's route rather than pushing
    // over it.
    if (self && outcome == LoginProvider::SignIn::SignedIn)
        Navigator::replaceRouteOf(self, RouteNames::loadingScreenDesktop);
}
