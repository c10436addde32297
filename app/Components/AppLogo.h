#pragma once

#include "SizedWidget.h"

class ScaledPicture;

// The application logo "assets/images/Logo.png" fitted into a box 70 % of the window's width
// wide and 10 % of its height high; a parent that gives it less room shrinks it.
class AppLogo : public SizedWidget {
    Q_OBJECT
public:
    explicit AppLogo(QWidget* parent = nullptr);

    // Caps the box's width at a fraction of the window's width (the page bodies give it less).
    void setWidthFraction(qreal fraction);
    QSize sizeHint() const override;

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ScaledPicture* m_picture;
    qreal m_widthFraction = 0.7;
};
