#pragma once

#include "Shared/Accounts/AccountFormPage.h"

class FormButton;

// The sign-in chooser: institution or personal account (both begin with the e-mail step, whose
// answer picks the road), or a new account.
class OnBoardScreenDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit OnBoardScreenDesktop(QWidget* parent = nullptr);

    FormButton* institutionButton() const { return m_institution; }
    FormButton* personalButton() const { return m_personal; }
    FormButton* signUpButton() const { return m_signUp; }

protected:
    void windowResized() override;

private:
    void open(const QString& route);

    QWidget* m_box = nullptr;
    FormButton* m_institution = nullptr;
    FormButton* m_personal = nullptr;
    FormButton* m_signUp = nullptr;
    QLabel* m_or = nullptr;
};
