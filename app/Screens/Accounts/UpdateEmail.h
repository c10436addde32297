#pragma once

#include "AccountChangePage.h"

#include <qcoro/qcorotask.h>

class AccountChangeButton;
class CustomTextField;
class QLabel;

// The first step of the e-mail change: the account's present address, the new one typed by the
// user, and "Next", which asks the backend to send a code to the new address and then opens the
// code screen.
class UpdateEmail : public AccountChangePage {
    Q_OBJECT
public:
    explicit UpdateEmail(QWidget* parent = nullptr);

    QLabel* previousEmail() const { return m_previous; }
    CustomTextField* emailField() const { return m_email; }
    AccountChangeButton* backButton() const { return m_back; }
    AccountChangeButton* nextButton() const { return m_next; }

    // Validates the field, then runs the first step (refused while a request runs).
    void next();

protected:
    void userChanged() override;

private:
    QCoro::Task<> requestCode(QString email);

    QLabel* m_previous;
    CustomTextField* m_email;
    AccountChangeButton* m_back;
    AccountChangeButton* m_next;
};
