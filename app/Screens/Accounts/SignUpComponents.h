#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CompactButton;
class CustomTextField;
class EyeToggle;
class QCheckBox;

// The compact sign-up form: e-mail, user name, password and phone, the terms tick, and the
// registration. A registered account goes on to the sign-in screen (registration does not sign in).
class SignUpComponents : public CompactAccountPage {
    Q_OBJECT
public:
    explicit SignUpComponents(QWidget* parent = nullptr);

    CustomTextField* emailField() const { return m_email; }
    CustomTextField* userNameField() const { return m_userName; }
    CustomTextField* passwordField() const { return m_password; }
    CustomTextField* phoneField() const { return m_phone; }
    EyeToggle* eye() const { return m_eye; }
    QCheckBox* termsBox() const { return m_terms; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // Validates every field, asks for the terms, then registers (not awaited).
    void next();

private:
    QCoro::Task<> signUp(QString phone, QString email, QString name, QString password);

    CustomTextField* m_email;
    CustomTextField* m_userName;
    CustomTextField* m_password;
    CustomTextField* m_phone;
    EyeToggle* m_eye;
    QCheckBox* m_terms;
    bool m_termsAccepted = false;
    bool m_hidePassword = true;
    CompactButton* m_back;
    CompactButton* m_next;
};
