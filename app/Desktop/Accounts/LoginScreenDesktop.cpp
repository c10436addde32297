/*
 * Runs the e-mail step of sign-in: one validated e-mail field and a Next button, both leading to
 * next(). next() checks the field and the provider, then starts the loginDesktop coroutine without
 * awaiting it. The coroutine asks the LoginProvider which road the address leads to and pushes the
 * matching screen, handing the address on where that screen needs it. changeEvent keeps the
 * field's placeholder in the current language.
 */
#include "LoginScreenDesktop.h"

#include "B2CLoginScreenDesktop.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Accounts/WrongEmailDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

LoginScreenDesktop::LoginScreenDesktop(QWidget* parent) : AccountFormPage(true, parent) {
    setObjectName(QStringLiteral("LoginScreenDesktop"));
    setTexts(QStringLiteral("Log in"), QStringLiteral("Please enter your "), QStringLiteral("E-mail"));
    FieldOptions options;
    options.hintText = AccountTexts::emailHint.text(this);
    options.validator = AccountFieldRules::signInEmail;
    options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    options.autofocus = true;
    options.narrow = true;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Pressing Done in the field takes the same path as the button.
    options.onSubmitted = [this](const QString&) { next(); };
    m_email = new CustomTextFieldDesktop(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_next = FormButton::next([this] { next(); }, 0.25);
    content()->addWidget(m_email);
    content()->addWidget(withSpinner(m_next), 0, Qt::AlignLeft);
}

void LoginScreenDesktop::changeEvent(QEvent* event) {
    AccountFormPage::changeEvent(event);
    // The hint was read once in the constructor, so a language switch must set it again on the
    // line edit.
    if (event->type() == QEvent::LanguageChange)
        m_email->lineEdit()->setPlaceholderText(AccountTexts::emailHint.text(this));
}

void LoginScreenDesktop::next() {
    LoginProvider* login = loginProvider();
    // Nothing starts if validation fails, no provider is found, or the provider's loader flag is
    // set, so a second press during a request does not send a second one.
    if (!m_email->validate() || !login || login->loader)
        return;
    // The returned task is dropped; the coroutine carries on by itself after next() returns.
    loginDesktop(m_email->text());
}

QCoro::Task<> LoginScreenDesktop::loginDesktop(QString email) {
    // self becomes null if the page is deleted while the request is awaited; email is the frame's
    // own copy, so it stays usable either way.
    QPointer<LoginScreenDesktop> self(this);
    const LoginProvider::EmailStep step = co_await loginProvider()->login(email);
    // The road goes on from this screen only while it is still the top route.
    Navigator* navigator = self ? Navigator::ofTopRoute(self) : nullptr;
    if (!navigator)
        co_return;
    switch (step) {
    case LoginProvider::EmailStep::PersonalAccount:
        navigator->push(new B2CLoginScreenDesktop(email));
        break;
    case LoginProvider::EmailStep::InstitutionAccount:
        // The institution road goes to a named route without the address, while the personal and
        // unknown roads get new pages built with it.
        navigator->pushNamed(RouteNames::b2cLoginScreenDesktop);
        break;
    case LoginProvider::EmailStep::UnknownEmail:
        navigator->push(new WrongEmailDesktop(email));
        break;
    // These two outcomes push nothing, leaving the user on the e-mail screen.
    case LoginProvider::EmailStep::NoAuthState:
    case LoginProvider::EmailStep::NoAnswer:
        break;
    }
}
