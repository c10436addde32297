#pragma once

#include "Shared/Accounts/AccountFormPage.h"

class CustomTextFieldDesktop;
class FormButton;

// Third step of a password reset: the code from the e-mail. Nothing is sent here; the backend
// checks the code with the new password.
class VerificationCodeDesktopScreen : public AccountFormPage {
    Q_OBJECT
public:
    explicit VerificationCodeDesktopScreen(QString email, QWidget* parent = nullptr);

    CustomTextFieldDesktop* codeField() const { return m_code; }
    FormButton* nextButton() const { return m_next; }
    void next();

private:
    QString m_emailAddress;
    CustomTextFieldDesktop* m_code = nullptr;
    FormButton* m_next = nullptr;
};
