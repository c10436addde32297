#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CompactButton;
class CustomTextField;

// The compact institutional credentials, posted to the institution's sign-in page that the
// e-mail step found.
class B2BSignInScreen : public CompactAccountPage {
    Q_OBJECT
public:
    explicit B2BSignInScreen(QWidget* parent = nullptr);

    CustomTextField* userIdField() const { return m_userId; }
    CustomTextField* passwordField() const { return m_password; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // Validates both fields and, when they pass, signs in (awaited by the screen).
    void next();

protected:
    void loginChanged() override;

private:
    QCoro::Task<> signIn(QString password, QString userId);

    CustomTextField* m_userId;
    CustomTextField* m_password;
    CompactButton* m_back;
    CompactButton* m_next = nullptr;
};
