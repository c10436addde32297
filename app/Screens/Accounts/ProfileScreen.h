#pragma once

#include "Components/ThemedPage.h"

class ProfileComponents;

// The compact Profile tab: the profile on the theme's primary colour.
class ProfileScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit ProfileScreen(QWidget* parent = nullptr);

    ProfileComponents* components() const { return m_components; }

private:
    ProfileComponents* m_components;
};
