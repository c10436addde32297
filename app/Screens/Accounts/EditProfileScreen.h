#pragma once

#include "Components/ThemedPage.h"

class EditProfileComponents;

// The page of the compact edit form, on the theme's primary colour.
class EditProfileScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit EditProfileScreen(QWidget* parent = nullptr);

    EditProfileComponents* components() const { return m_components; }

private:
    EditProfileComponents* m_components;
};
