#pragma once

#include "TapButton.h"

// The compact rounded button: 0.073 H high (0.061 H compact), the window's width (0.6 W narrow).
class CustomButton : public TapButton {
    Q_OBJECT
public:
    CustomButton(QColor fill, QColor border, bool arrow, QString text, std::function<void()> onTap,
                 bool compactHeight = false, bool narrow = false, QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    bool m_compactHeight;
    bool m_narrow;
};
