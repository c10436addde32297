#pragma once

#include "CustomButton.h"

// The shared button at a share of the window's width, with the compact height and type: the plain
// one spans the window, as the compact layout wants, which a desktop page or cell cannot hold.
class SizedButton : public CustomButton {
    Q_OBJECT
public:
    SizedButton(QColor fill, QString text, std::function<void()> onTap, qreal widthShare,
                QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    qreal m_widthShare;
};
