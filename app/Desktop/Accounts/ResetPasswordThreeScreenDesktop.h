/*
 * Declares the last password-reset page. It keeps the code and address handed to its constructor,
 * and exposes its password field, eye toggle and next button. The private coroutine sendCode takes
 * the typed password.
 */
#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <qcoro/qcorotask.h>

class CustomTextFieldDesktop;
class EyeToggle;
class FormButton;

// Last step of a password reset: the new password, sent with the address and the code.
class ResetPasswordThreeScreenDesktop : public AccountFormPage {
    Q_OBJECT
public:
    ResetPasswordThreeScreenDesktop(QString code, QString email, QWidget* parent = nullptr);

    CustomTextFieldDesktop* passwordField() const { return m_password; }
    EyeToggle* eye() const { return m_eye; }
    FormButton* nextButton() const { return m_next; }
    bool hidePassword() const { return m_hide; }
    void next();

protected:
    void windowResized() override;

private:
    QCoro::Task<> sendCode(QString password);

    QString m_code;
    QString m_emailAddress;
    // Starts true, so the password begins masked.
    bool m_hide = true;
    CustomTextFieldDesktop* m_password = nullptr;
    EyeToggle* m_eye = nullptr;
    FormButton* m_next = nullptr;
};
