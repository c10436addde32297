/*
 * Runs the compact e-mail step of sign-in. The field validates the address, and Enter or "Next"
 * calls next(). next() starts a coroutine that asks the LoginProvider how this address signs in
 * and pushes the screen that matches the answer. Texts are re-picked through keepTextsPicked so
 * they follow the localisation.
 */
#include "SignInComponent.h"

#include "B2BSignInScreen.h"
#include "B2CSignInScreen.h"
#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/WrongEmailDesktop.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

SignInComponent::SignInComponent(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("SignInComponent"));
    FieldOptions options;
    options.validator = AccountFieldRules::compactEmail;
    options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    options.autofocus = true;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Submitting from the keyboard goes through the same checks as the button.
    options.onSubmitted = [this](const QString&) { next(); };
    m_email = new CustomTextField(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    // The first label is picked from the parent, because the page is not yet set up; the
    // keepTextsPicked callback replaces it with the page's own choice.
    m_next = CompactButton::next(
        AccountTexts::nextButton.text(parent), [this] { next(); }, 1.0);
    keepTextsPicked([this] {
        setHeading(AccountTexts::logIn.text(this));
        setPrompt(AccountTexts::pleaseEnterYour.text(this), AccountTexts::emailWord.text(this));
        m_email->lineEdit()->setPlaceholderText(AccountTexts::emailHint.text(this));
        m_next->setText(AccountTexts::nextButton.text(this));
    });
    content()->addWidget(m_email);
    content()->addWidget(withSpinner(m_next));
    setBackgroundPicture(QStringLiteral("assets/images/welcomeBackground.png"));
}

void SignInComponent::next() {
    LoginProvider* holder = loginProvider();
    // A running request (loader set) or a missing provider makes the tap a no-op, so a double tap
    // cannot start a second login.
    if (!m_email->validate() || !holder || holder->loader)
        return;
    login(m_email->text());
}

QCoro::Task<> SignInComponent::login(QString email) {
    // The page can be destroyed while the request is pending; the QPointer tells whether it still
    // exists after the await.
    QPointer<SignInComponent> self(this);
    const LoginProvider::EmailStep step = co_await loginProvider()->login(email);
    // The road goes on from this screen only while it is still the top route.
    Navigator* navigator = self ? Navigator::ofTopRoute(self) : nullptr;
    if (!navigator)
        co_return;
    switch (step) {
    case LoginProvider::EmailStep::PersonalAccount:
        navigator->push(new B2CSignInScreen(email));
        break;
    case LoginProvider::EmailStep::InstitutionAccount:
        navigator->push(new B2BSignInScreen());
        break;
    case LoginProvider::EmailStep::UnknownEmail:
        navigator->push(new WrongEmailDesktop(email));
        break;
    // On these two answers the user stays on this screen, and the page shows no message of its
    // own.
    case LoginProvider::EmailStep::NoAuthState:
    case LoginProvider::EmailStep::NoAnswer:
        break;
    }
}
