#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <qcoro/qcorotask.h>

class CustomTextFieldDesktop;
class EyeToggle;
class FormButton;
class TapArea;

// The password of a personal account, for the address of the e-mail step.
class B2CLoginScreenDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit B2CLoginScreenDesktop(QString email, QWidget* parent = nullptr);

    QString email() const { return m_emailAddress; }
    CustomTextFieldDesktop* passwordField() const { return m_password; }
    EyeToggle* eye() const { return signInEye(); }
    TapArea* forgotPasswordLink() const { return m_forgot; }
    FormButton* nextButton() const { return m_next; }
    FormButton* backButton() const { return m_back; }
    void next();

protected:
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> signIn(QString password);
    // The prompt and the password's hint in the current language.
    void pickTexts();

    QString m_emailAddress;
    CustomTextFieldDesktop* m_emailField = nullptr;
    CustomTextFieldDesktop* m_password = nullptr;
    TapArea* m_forgot = nullptr;
    QLabel* m_forgotText = nullptr;
    FormButton* m_back = nullptr;
    FormButton* m_next = nullptr;
};
