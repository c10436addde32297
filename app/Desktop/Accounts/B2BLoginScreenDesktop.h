#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <qcoro/qcorotask.h>

class CustomTextFieldDesktop;
class EyeToggle;
class FormButton;

// The institution's credentials, posted to the auth-state address that the e-mail step read from
// the institution's sign-in page. Without that address (no e-mail step in this attempt) Next stays
// disabled: the credentials are never sent anywhere else.
class B2BLoginScreenDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit B2BLoginScreenDesktop(QWidget* parent = nullptr);

    CustomTextFieldDesktop* userIdField() const { return m_userId; }
    CustomTextFieldDesktop* passwordField() const { return m_password; }
    EyeToggle* eye() const { return signInEye(); }
    FormButton* nextButton() const { return m_next; }
    FormButton* backButton() const { return m_back; }
    void next();

protected:
    void loginChanged() override;

private:
    QCoro::Task<> signIn(QString password, QString userId);

    CustomTextFieldDesktop* m_userId = nullptr;
    CustomTextFieldDesktop* m_password = nullptr;
    FormButton* m_back = nullptr;
    FormButton* m_next = nullptr;
};
