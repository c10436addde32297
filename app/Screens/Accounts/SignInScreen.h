#pragma once

#include "Components/ThemedPage.h"

class SignInComponent;

// The compact sign-in screen: the e-mail step on the theme's primary colour.
class SignInScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit SignInScreen(QWidget* parent = nullptr);
    SignInComponent* component() const { return m_component; }

private:
    SignInComponent* m_component;
};
