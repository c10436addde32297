#pragma once

#include "Components/ThemedPage.h"

class GeneralLoginComponents;

// The compact sign-in chooser on the theme's primary colour.
class GeneralLoginScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit GeneralLoginScreen(QWidget* parent = nullptr);
    GeneralLoginComponents* component() const { return m_component; }

private:
    GeneralLoginComponents* m_component;
};
