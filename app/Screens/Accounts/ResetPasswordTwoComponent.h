#pragma once

#include "CompactAccountPage.h"

class CompactButton;

// The second fixed reset screen: "Okay, got it" opens the third.
class ResetPasswordTwoComponent : public CompactAccountPage {
    Q_OBJECT
public:
    explicit ResetPasswordTwoComponent(QWidget* parent = nullptr);
    CompactButton* okayButton() const { return m_okay; }

private:
    CompactButton* m_okay;
};
