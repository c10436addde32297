#pragma once

#include "Components/CustomButton.h"

// A button of the desktop account forms: the shared button at its desktop height, as wide as the
// part of the window's width that its row gives it.
class FormButton : public CustomButton {
    Q_OBJECT
public:
    // Outlined (transparent fill, accent border), filled with the accent colour, or with the
    // brand orange.
    enum class Kind { Outlined, Filled, Orange };

    FormButton(Kind kind, QString text, std::function<void()> onTap, qreal widthFraction, bool arrow = false,
               QWidget* parent = nullptr);

    // "Back" (outlined): closes screen while it is its navigator's top route.
    static FormButton* back(QWidget* screen, qreal widthFraction = 0.12);
    // "Next" (filled, with its arrow).
    static FormButton* next(std::function<void()> onTap, qreal widthFraction = 0.12);

protected:
    void windowResized() override;
    // A disabled button is drawn faded and takes no clicks.
    void changeEvent(QEvent* event) override;

private:
    qreal m_widthFraction;
};
