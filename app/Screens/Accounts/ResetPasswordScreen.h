#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CompactButton;
class CustomTextField;
class EyeToggle;

// The compact reset's last step: the new password, sent with the address and the code.
class ResetPasswordScreen : public CompactAccountPage {
    Q_OBJECT
public:
    ResetPasswordScreen(QString code, QString email, QWidget* parent = nullptr);

    CustomTextField* passwordField() const { return m_password; }
    EyeToggle* eye() const { return m_eye; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // Validates the password and, when it passes, sends the second request (not awaited).
    void next();

private:
    QCoro::Task<> sendCode(QString password);

    QString m_code;
    QString m_emailAddress;
    CustomTextField* m_password;
    EyeToggle* m_eye;
    bool m_hide = true;
    CompactButton* m_back;
    CompactButton* m_next;
};
