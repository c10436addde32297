#pragma once

#include "CompactAccountPage.h"

class CompactButton;
class CustomTextField;

// The third fixed reset screen: two password fields in clear that go nowhere; "Save" opens the
// sign-in screen, "Next" the main shell.
class ResetPasswordThreeComponet : public CompactAccountPage {
    Q_OBJECT
public:
    explicit ResetPasswordThreeComponet(QWidget* parent = nullptr);
    CustomTextField* newPasswordField() const { return m_newPassword; }
    CustomTextField* confirmField() const { return m_confirm; }
    CompactButton* saveButton() const { return m_save; }
    CompactButton* nextButton() const { return m_next; }

private:
    CustomTextField* m_newPassword;
    CustomTextField* m_confirm;
    CompactButton* m_save;
    CompactButton* m_next;
};
