#pragma once

#include "CompactAccountPage.h"

class CompactButton;

// The compact sign-in chooser: both account kinds start at the e-mail step (the backend tells
// them apart by the address); "Sign Up" opens the sign-up form.
class GeneralLoginComponents : public CompactAccountPage {
    Q_OBJECT
public:
    explicit GeneralLoginComponents(QWidget* parent = nullptr);
    CompactButton* institutionButton() const { return m_institution; }
    CompactButton* personalButton() const { return m_personal; }
    CompactButton* signUpButton() const { return m_signUp; }

private:
    CompactButton* m_institution;
    CompactButton* m_personal;
    CompactButton* m_signUp;
};
