#pragma once

#include "Components/ThemedPage.h"

class OnboardingComponent;

// The compact layout's welcome screen, on the theme's primary colour.
class OnboardingScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit OnboardingScreen(QWidget* parent = nullptr);
    OnboardingComponent* component() const { return m_component; }

private:
    OnboardingComponent* m_component;
};
