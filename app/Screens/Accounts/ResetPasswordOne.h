#pragma once

#include "Components/ThemedPage.h"

class ResetPasswordOneComponent;

// The first of the three fixed reset screens, which send nothing: an address field.
class ResetPasswordOne : public ThemedPage {
    Q_OBJECT
public:
    explicit ResetPasswordOne(QWidget* parent = nullptr);
    ResetPasswordOneComponent* component() const { return m_component; }

private:
    ResetPasswordOneComponent* m_component;
};
