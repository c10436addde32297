#pragma once

#include "TapButton.h"

// A button of the reading-list dialogs: 0.061 H high, at least 0.12 W wide, wider for a long text.
class CustomReadingListButton : public TapButton {
    Q_OBJECT
public:
    CustomReadingListButton(QColor fill, QColor border, QString text, std::function<void()> onTap,
                            QWidget* parent = nullptr);

protected:
    void windowResized() override;
};
