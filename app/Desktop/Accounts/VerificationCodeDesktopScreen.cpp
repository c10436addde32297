/*
 * Builds the code-entry step of the password reset: one autofocused field checked by the
 * reset-code rule, plus back and next buttons. Both the next button and Done in the field run
 * next().
 */
#include "VerificationCodeDesktopScreen.h"

#include "Components/CustomTextFieldDesktop.h"
#include "ResetPasswordThreeScreenDesktop.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VerificationCodeDesktopScreen::VerificationCodeDesktopScreen(QString email, QWidget* parent)
    : AccountFormPage(true, parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("VerificationCodeDesktopScreen"));
    setTexts(QStringLiteral("Verification"), QString(), QString());
    addText(QStringLiteral("Enter a code that we sent to your email"));
    FieldOptions options;
    options.hintText = QStringLiteral("Enter Code");
    options.validator = AccountFieldRules::resetCode;
    options.narrow = true;
    options.autofocus = true;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.onSubmitted = [this](const QString&) { next(); };
    m_code = new CustomTextFieldDesktop(options);
    m_code->setObjectName(QStringLiteral("codeField"));
    auto* back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });
    content()->addSpacing(8);
    content()->addWidget(m_code);
    content()->addLayout(buttonRow(back, m_next));
}

// Stops when the code fails its rule. Otherwise it replaces this page with the final step, handing
// over the typed code and the address from the previous step.
void VerificationCodeDesktopScreen::next() {
    if (!m_code->validate())
        return;
    if (Navigator* navigator = Navigator::ofTopRoute(this))
        navigator->pushReplacement(new ResetPasswordThreeScreenDesktop(m_code->text(), m_emailAddress));
}
