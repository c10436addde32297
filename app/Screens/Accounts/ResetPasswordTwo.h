#pragma once

#include "Components/ThemedPage.h"

class ResetPasswordTwoComponent;

// The second of the three fixed reset screens, which send nothing: instructions said to be sent.
class ResetPasswordTwo : public ThemedPage {
    Q_OBJECT
public:
    explicit ResetPasswordTwo(QWidget* parent = nullptr);
    ResetPasswordTwoComponent* component() const { return m_component; }

private:
    ResetPasswordTwoComponent* m_component;
};
