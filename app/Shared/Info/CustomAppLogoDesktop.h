#pragma once

#include "Components/SizedWidget.h"

// The logo of the desktop sign-in screens: 5.5 % of the window's height high, its width
// following the picture's proportions.
class CustomAppLogoDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomAppLogoDesktop(QWidget* parent = nullptr);

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QPixmap m_scaled;
};
