#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CompactButton;
class CustomTextField;
class TapArea;

// The compact personal account's password, for the address of the e-mail step.
class B2CSignInScreen : public CompactAccountPage {
    Q_OBJECT
public:
    explicit B2CSignInScreen(QString email, QWidget* parent = nullptr);

    const QString& email() const { return m_emailAddress; }
    CustomTextField* addressField() const { return m_address; }
    CustomTextField* passwordField() const { return m_password; }
    TapArea* forgotPasswordLink() const { return m_forgot; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // Validates the password and, when it passes, starts the sign-in (not awaited).
    void next();

protected:
    void windowResized() override;

private:
    QCoro::Task<> signIn(QString password);

    QString m_emailAddress;
    CustomTextField* m_address;
    CustomTextField* m_password;
    TapArea* m_forgot;
    QLabel* m_forgotText = nullptr;
    CompactButton* m_back;
    CompactButton* m_next;
};
