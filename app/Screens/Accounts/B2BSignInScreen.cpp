/*
 * Compact institutional sign-in with user ID and password fields, whose Next button is enabled
 * only while the login holder has an institution sign-in address. next validates both fields and
 * refuses while a request runs or no address exists. Otherwise it starts signIn, which waits for
 * the login holder's answer. On SignedIn it pushes the loading screen, provided the screen still
 * has a top-route navigator.
 */
#include "B2BSignInScreen.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Providers/LoginProvider.h"
#include "Screens/Shell/LoadingScreen.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

B2BSignInScreen::B2BSignInScreen(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("B2BSignInScreen"));
    FieldOptions user;
    user.hintText = QStringLiteral("Enter User ID");
    user.validator = AccountFieldRules::userId;
    user.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    user.autofocus = true;
    m_userId = new CustomTextField(user);
    m_userId->setObjectName(QStringLiteral("userIdField"));

    FieldOptions password;
    password.validator = AccountFieldRules::signInPassword;
    password.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    password.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Pressing Done on the keyboard goes through the same checks as the Next button.
    password.onSubmitted = [this](const QString&) { next(); };
    m_password = makeSignInPasswordField(password);
    keepTextsPicked([this] {
        setHeading(AccountTexts::logIn.text(this));
        setPrompt(AccountTexts::pleaseEnterYour.text(this), QStringLiteral("User ID & Password"));
        m_password->lineEdit()->setPlaceholderText(AccountTexts::passwordHint.text(this));
    });

    m_back = CompactButton::back(this);
    // "Next" stays English in French.
    m_next = CompactButton::next(QStringLiteral("Next"), [this] { next(); });

    content()->addWidget(m_userId);
    content()->addWidget(m_password);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    loginChanged();
}

void B2BSignInScreen::loginChanged() {
    // The update is skipped until the Next button exists.
    if (!m_next)
        return;
    // Without the institution's sign-in page the credentials have nowhere to go.
    LoginProvider* holder = loginProvider();
    m_next->setEnabled(holder && !holder->authStateUrl.isEmpty());
}

void B2BSignInScreen::next() {
    LoginProvider* holder = loginProvider();
    // Both fields are validated before the check, without short-circuiting, so each shows its own
    // error rather than stopping at the first invalid one.
    const bool userIdValid = m_userId->validate();
    const bool passwordValid = m_password->validate();
    if (!userIdValid || !passwordValid || !holder || holder->loader || holder->authStateUrl.isEmpty())
        return;
    signIn(m_password->text(), m_userId->text());
}

QCoro::Task<> B2BSignInScreen::signIn(QString password, QString userId) {
    QPointer<B2BSignInScreen> self(this);
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    auto signingIn = loginProvider()->postUserNamePassword(
        password, userId, [self] { return self && Navigator::ofTopRoute(self); });
    const LoginProvider::SignIn outcome = co_await std::move(signingIn);
    // The screen may be gone after the await, so self is checked first. The loading screen is
    // pushed only when a top-route navigator is found and the outcome is SignedIn.
    Navigator* navigator = self ? Navigator::ofTopRoute(self) : nullptr;
    if (navigator && outcome == LoginProvider::SignIn::SignedIn)
        navigator->push(new LoadingScreen(), {QStringLiteral("LoadingScreen"), {}});
}
