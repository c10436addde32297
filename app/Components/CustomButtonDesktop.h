#pragma once

#include "TapButton.h"

// The desktop accent button: 0.2 W × 0.053 H, corners of radius 15, light text.
class CustomButtonDesktop : public TapButton {
    Q_OBJECT
public:
    CustomButtonDesktop(bool arrow, QString text, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void windowResized() override;
};
