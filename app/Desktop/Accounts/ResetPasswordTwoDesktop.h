#pragma once

#include "Shared/Accounts/AccountFormPage.h"

#include <optional>

class FormButton;
class TapArea;

// Second step of a password reset: the code is on its way by e-mail.
class ResetPasswordTwoDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit ResetPasswordTwoDesktop(std::optional<QString> email = std::nullopt, QWidget* parent = nullptr);

    const std::optional<QString>& email() const { return m_emailAddress; }
    FormButton* okayButton() const { return m_okay; }
    TapArea* tryAgainLink() const { return m_tryAgain; }

private:
    void okay();

    std::optional<QString> m_emailAddress;
    FormButton* m_okay = nullptr;
    TapArea* m_tryAgain = nullptr;
};
