#pragma once

#include "Components/ThemedPage.h"

class ResetPasswordThreeComponet;

// The third of the three fixed reset screens, which send nothing: two password fields.
class ResetPasswordThree : public ThemedPage {
    Q_OBJECT
public:
    explicit ResetPasswordThree(QWidget* parent = nullptr);
    ResetPasswordThreeComponet* component() const { return m_component; }

private:
    ResetPasswordThreeComponet* m_component;
};
