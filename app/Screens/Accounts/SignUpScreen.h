#pragma once

#include "Components/ThemedPage.h"

class SignUpComponents;

// The compact sign-up screen: its form on the theme's primary colour.
class SignUpScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit SignUpScreen(QWidget* parent = nullptr);
    SignUpComponents* component() const { return m_component; }

private:
    SignUpComponents* m_component;
};
