/*
 * Collects the new password for the compact reset and sends it with the code and address captured
 * at construction. Done in the field and the Next button both call next(), which validates and
 * starts sendCode without awaiting it; the reply goes to PasswordResetMoves::afterCodeStep.
 */
#include "ResetPasswordScreen.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/PasswordResetMoves.h"
#include "Utils/AccountFieldRules.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QVBoxLayout>

ResetPasswordScreen::ResetPasswordScreen(QString code, QString email, QWidget* parent)
    : CompactAccountPage(parent), m_code(std::move(code)), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("ResetPasswordScreen"));
    setHeading(QStringLiteral("Reset Your Password"));
    addText(QStringLiteral("Please enter new password"));
    // Flips m_hide, which starts true to match options.obscure, and keeps the field's masking and
    // the eye icon in step with it.
    m_eye = new EyeToggle([this] {
        m_hide = !m_hide;
        m_password->setObscure(m_hide);
        m_eye->showHidden(m_hide);
    });
    FieldOptions options;
    options.hintText = QStringLiteral("New Password");
    options.validator = AccountFieldRules::compactPassword;
    options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    options.autofocus = true;
    options.obscure = true;
    options.suffix = m_eye;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.onSubmitted = [this](const QString&) { next(); };
    m_password = new CustomTextField(options);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_back = CompactButton::back(this);
    m_next = CompactButton::next(QStringLiteral("Next"), [this] { next(); });
    content()->addWidget(m_password);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
}

void ResetPasswordScreen::next() {
    // Neither the code nor the password reaches the log.
    qCDebug(lcAccounts) << "all Text: ";
    LoginProvider* holder = loginProvider();
    // Stops on a failed check, a missing provider or a request already in flight, so repeated taps
    // send one request.
    if (!m_password->validate() || !holder || holder->loader)
        return;
    sendCode(m_password->text());
}

QCoro::Task<> ResetPasswordScreen::sendCode(QString password) {
    // Guarded before the await because the screen can be destroyed while the request runs;
    // afterCodeStep receives this pointer. next() has already checked that loginProvider() is
    // non-null.
    QPointer<ResetPasswordScreen> self(this);
    const Outcome<BackendReply> outcome =
        co_await loginProvider()->sendCodeForgotPassServices(m_emailAddress, password, m_code);
    PasswordResetMoves::afterCodeStep(self, outcome, PasswordResetMoves::Layout::Compact);
}
