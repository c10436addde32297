#pragma once

#include "Components/SizedWidget.h"

class CustomButton;
class QLabel;

// The compact welcome screen's body: the logo, the welcome picture, "Welcome to" and the product
// name, and "Get Started", over the welcome background along the bottom edge.
class OnboardingComponent : public SizedWidget {
    Q_OBJECT
public:
    explicit OnboardingComponent(QWidget* parent = nullptr);

    CustomButton* getStartedButton() const { return m_getStarted; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QLabel* m_picture;
    QLabel* m_welcome;
    QLabel* m_product;
    CustomButton* m_getStarted;
};
