/*
 * Last step of a password reset: the constructor keeps the code and the address from the earlier
 * steps and shows one hidden new-password field with an eye toggle inside it. On Next the address,
 * the new password and the code go together to the LoginProvider, and the outcome passes to
 * PasswordResetMoves with the desktop layout, which picks what follows. The toggle changes m_hide,
 * the field's obscure state and the eye's icon in one step, so the three stay in step.
 */
#include "ResetPasswordThreeScreenDesktop.h"

#include "Components/CustomTextFieldDesktop.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Accounts/PasswordResetMoves.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ResetPasswordThreeScreenDesktop::ResetPasswordThreeScreenDesktop(QString code, QString email, QWidget* parent)
    : AccountFormPage(true, parent), m_code(std::move(code)), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("ResetPasswordThreeScreenDesktop"));
    setTexts(QStringLiteral("Create new password"), QString(), QString());
    // The lambda reads m_password and m_eye only when clicked, after the constructor below has set
    // both.
    m_eye = new EyeToggle([this] {
        m_hide = !m_hide;
        m_password->setObscure(m_hide);
        m_eye->showHidden(m_hide);
    });
    FieldOptions options;
    options.hintText = QStringLiteral("New password");
    options.validator = AccountFieldRules::newPassword;
    options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
    options.obscure = true;
    options.autofocus = true;
    options.narrow = true;
    // The eye sits inside the field as its suffix.
    options.suffix = m_eye;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.onSubmitted = [this](const QString&) { next(); };
    m_password = new CustomTextFieldDesktop(options);
    m_password->setObjectName(QStringLiteral("passwordField"));
    auto* back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });
    content()->addSpacing(8);
    content()->addWidget(m_password);
    content()->addLayout(buttonRow(back, withSpinner(m_next)));
    // Called once here so the eye gets its first size now that m_eye exists.
    windowResized();
}

void ResetPasswordThreeScreenDesktop::windowResized() {
    AccountFormPage::windowResized();
    // The eye icon tracks the window width: 0.014 × 1600 = 22.4 before px().
    if (m_eye)
        m_eye->setIconSize(px(0.014 * W()));
}

void ResetPasswordThreeScreenDesktop::next() {
    LoginProvider* login = loginProvider();
    // Nothing is sent if the password fails its rule, no provider is found, or a request is
    // already running.
    if (!m_password->validate() || !login || login->loader)
        return;
    sendCode(m_password->text());
}

QCoro::Task<> ResetPasswordThreeScreenDesktop::sendCode(QString password) {
    QPointer<ResetPasswordThreeScreenDesktop> self(this);
    // The code and address are read from members as arguments before the coroutine suspends; the
    // password is the frame's own copy.
    const Outcome<BackendReply> outcome =
        co_await loginProvider()->sendCodeForgotPassServices(m_emailAddress, password, m_code);
    // self.data() is null when the page was destroyed during the await.
    PasswordResetMoves::afterCodeStep(self.data(), outcome, PasswordResetMoves::Layout::Desktop);
}
