/*
 * First step of a password reset: one e-mail field with Back and Next. next() validates the field,
 * checks that the provider is idle, and starts sendEmail without awaiting it. sendEmail asks the
 * LoginProvider to send the reset e-mail and hands the outcome, the address and the desktop layout
 * to PasswordResetMoves, which decides what follows.
 */
#include "ResetPasswordOneDesktop.h"

#include "Components/CustomTextFieldDesktop.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Accounts/PasswordResetMoves.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ResetPasswordOneDesktop::ResetPasswordOneDesktop(QWidget* parent) : AccountFormPage(true, parent) {
    setObjectName(QStringLiteral("ResetPasswordOneDesktop"));
    setTexts(QStringLiteral("Reset Password"), QString(), QString());
    addText(QStringLiteral("Enter the email associated with your account "));
    addText(QStringLiteral("and we’ll send an email with instructions to reset your password."), true);
    FieldOptions options;
    options.hintText = QStringLiteral("Enter your email");
    options.validator = AccountFieldRules::resetEmail;
    options.narrow = true;
    options.autofocus = true;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Pressing Done in the field takes the same path as Next.
    options.onSubmitted = [this](const QString&) { next(); };
    m_email = new CustomTextFieldDesktop(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    auto* back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });
    content()->addSpacing(8);
    content()->addWidget(m_email);
    content()->addLayout(buttonRow(back, withSpinner(m_next)));
}

void ResetPasswordOneDesktop::next() {
    LoginProvider* login = loginProvider();
    // Nothing is sent if the address fails validation, no provider is found, or a request is
    // already running (loader set), which keeps a double press from sending twice.
    if (!m_email->validate() || !login || login->loader)
        return;
    // The returned task is dropped; the request carries on after next() returns.
    sendEmail(m_email->text());
}

QCoro::Task<> ResetPasswordOneDesktop::sendEmail(QString email) {
    // self.data() is null once the page is destroyed during the await; the address given on is the
    // coroutine's own copy, not read back from the field.
    QPointer<ResetPasswordOneDesktop> self(this);
    const Outcome<BackendReply> outcome = co_await loginProvider()->sendEmailForgotPass(email);
    // A screen closed meanwhile is not moved from; the toast of a refusal still shows.
    PasswordResetMoves::afterEmailStep(self.data(), outcome, email, PasswordResetMoves::Layout::Desktop);
}
