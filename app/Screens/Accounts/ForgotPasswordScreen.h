#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CompactButton;
class CustomTextField;

// The first compact reset step: the address to which the backend e-mails a code.
class ForgotPasswordScreen : public CompactAccountPage {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(QWidget* parent = nullptr);

    CustomTextField* emailField() const { return m_email; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // Validates the address and, when it passes, asks for the code (not awaited).
    void next();

private:
    QCoro::Task<> sendEmail(QString email);

    CustomTextField* m_email;
    CompactButton* m_back;
    CompactButton* m_next;
};
