#pragma once

#include "TapButton.h"

// A button of the reading-list dialogs: 0.061 H high, at least 0.12 W wide, wider for a long text,
// unless its place gives it a width of its own.
class CustomReadingListButton : public TapButton {
    Q_OBJECT
public:
    CustomReadingListButton(QColor fill, QColor border, QString text, std::function<void()> onTap,
                            QWidget* parent = nullptr);

    // A width set by the button's place (0: the button's own).
    void setGivenWidth(int width);

protected:
    void windowResized() override;

private:
    int m_givenWidth = 0;
};
