#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <qcoro/qcorotask.h>

class CustomTextFieldDesktop;
class FormButton;

// First step of a password reset: the address to which the backend e-mails a code.
class ResetPasswordOneDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit ResetPasswordOneDesktop(QWidget* parent = nullptr);

    CustomTextFieldDesktop* emailField() const { return m_email; }
    FormButton* nextButton() const { return m_next; }
    void next();

private:
    QCoro::Task<> sendEmail(QString email);

    CustomTextFieldDesktop* m_email = nullptr;
    FormButton* m_next = nullptr;
};
