#pragma once

#include "CompactAccountPage.h"

class CompactButton;
class CustomTextField;

// The first fixed reset screen: an address field that goes nowhere; Next opens the second.
class ResetPasswordOneComponent : public CompactAccountPage {
    Q_OBJECT
public:
    explicit ResetPasswordOneComponent(QWidget* parent = nullptr);
    CustomTextField* emailField() const { return m_email; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }

private:
    CustomTextField* m_email;
    CompactButton* m_back;
    CompactButton* m_next;
};
