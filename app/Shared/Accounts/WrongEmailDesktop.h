#pragma once

#include "AccountFormPage.h"

#include <optional>

class FormButton;
class QLabel;

// The e-mail address the backend does not know: the user checks it again (Back) or registers.
class WrongEmailDesktop : public AccountFormPage {
    Q_OBJECT
public:
    explicit WrongEmailDesktop(std::optional<QString> email = std::nullopt, QWidget* parent = nullptr);

    const std::optional<QString>& email() const { return m_emailAddress; }
    QLabel* addressLabel() const { return m_address; }
    FormButton* backButton() const { return m_back; }
    FormButton* registerButton() const { return m_register; }

protected:
    void windowResized() override;

private:
    std::optional<QString> m_emailAddress;
    QList<QLabel*> m_lines;
    QLabel* m_address = nullptr;
    QLabel* m_hint = nullptr;
    FormButton* m_back = nullptr;
    FormButton* m_register = nullptr;
};
