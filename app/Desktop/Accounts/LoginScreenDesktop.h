#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <qcoro/qcorotask.h>

class CustomTextFieldDesktop;
class FormButton;

// The e-mail step of every sign-in road: the backend tells from the address whether the user goes
// on with a password (personal account), at the institution's pages, or to the unknown-address
// screen.
class LoginScreenDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit LoginScreenDesktop(QWidget* parent = nullptr);

    CustomTextFieldDesktop* emailField() const { return m_email; }
    FormButton* nextButton() const { return m_next; }
    // Validates the field and, when it passes, starts the e-mail step (not awaited).
    void next();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> loginDesktop(QString email);

    CustomTextFieldDesktop* m_email;
    FormButton* m_next;
};
