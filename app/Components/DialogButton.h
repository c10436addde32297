#pragma once

#include "CustomButton.h"

// The shared button inside a dialog of its own: the dialog is the button's window, so the size and
// the font are given by whoever builds the dialog instead of following that small window.
class DialogButton : public CustomButton {
    Q_OBJECT
public:
    DialogButton(QColor fill, QColor border, QString text, std::function<void()> onTap, QSize size,
                 qreal fontSize, QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    QSize m_size;
    qreal m_fontSize;
};
