#pragma once

#include "Components/CustomButton.h"

// A button of the compact account changes: the shared compact button's height and look, as wide as
// its place in the form (a row of two shares the width equally).
class AccountChangeButton : public CustomButton {
    Q_OBJECT
public:
    enum class Kind { Outlined, Filled };
    AccountChangeButton(Kind kind, QString text, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void windowResized() override;
};
