/*
 * Builds the compact first reset step and sends its address to the backend. The field's Done key
 * and the Next button both call next(), which validates and then starts sendEmail without awaiting
 * it. sendEmail hands the reply to PasswordResetMoves::afterEmailStep, which decides where the
 * flow goes.
 */
#include "ForgotPasswordScreen.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/PasswordResetMoves.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    setHeading(QStringLiteral("Forgot Password"));
    addText(QStringLiteral("Please enter your email address"));
    FieldOptions options;
    options.validator = AccountFieldRules::compactEmail;
    options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    options.autofocus = true;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Done in the field takes the same path as Next, so both share the validation and the
    // in-flight guard.
    options.onSubmitted = [this](const QString&) { next(); };
    m_email = new CustomTextField(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    // Back leaves the reset: only the sign-in screen stays on the stack.
    m_back = new CompactButton(
        CompactButton::Kind::Outlined, AccountTexts::back.text(parent),
        [this] {
            if (Navigator* navigator = Navigator::ofTopRoute(this))
                navigator->pushNamedAndRemoveUntil(RouteNames::signInScreen,
                                                   [](const RouteSettings&) { return false; });
        },
        0.48);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_next = CompactButton::next(QStringLiteral("Next"), [this] { next(); });
    // Runs again whenever the language changes, so the placeholder and the Back label follow it.
    keepTextsPicked([this] {
        m_email->lineEdit()->setPlaceholderText(AccountTexts::emailHint.text(this));
        m_back->setText(AccountTexts::back.text(this));
    });
    content()->addWidget(m_email);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    setBackgroundPicture(QStringLiteral("assets/images/welcomeBackground.png"));
}

void ForgotPasswordScreen::next() {
    LoginProvider* holder = loginProvider();
    // A failed check, a missing provider or a request already in flight (loader set) stop here, so
    // repeated taps send one request.
    if (!m_email->validate() || !holder || holder->loader)
        return;
    sendEmail(m_email->text());
}

QCoro::Task<> ForgotPasswordScreen::sendEmail(QString email) {
    // Taken before the await because the screen can be destroyed while the request runs;
    // afterEmailStep gets this guarded pointer rather than this. next() has already checked that
    // loginProvider() is non-null.
    QPointer<ForgotPasswordScreen> self(this);
    const Outcome<BackendReply> outcome = co_await loginProvider()->sendEmailForgotPass(email);
    PasswordResetMoves::afterEmailStep(self, outcome, email, PasswordResetMoves::Layout::Compact);
}
