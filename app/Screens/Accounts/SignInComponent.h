#pragma once

#include "CompactAccountPage.h"

#include <qcoro/qcorotask.h>

class CustomTextField;
class CompactButton;

// The compact e-mail step: the backend tells from the address whether the user goes on with a
// password, at the institution's pages, or to the unknown-address screen.
class SignInComponent : public CompactAccountPage {
    Q_OBJECT
public:
    explicit SignInComponent(QWidget* parent = nullptr);

    CustomTextField* emailField() const { return m_email; }
    CompactButton* nextButton() const { return m_next; }
    // Validates the field and, when it passes, starts the e-mail step (not awaited).
    void next();

private:
    QCoro::Task<> login(QString email);

    CustomTextField* m_email;
    CompactButton* m_next;
};
