#pragma once

#include "Components/SizedWidget.h"

class IconTap;
class QLabel;
class ThemeIcon;
class ThemeSwitch;

// The compact reading-list bar: the back arrow, " Reading List:" and the theme switch with its
// sun or moon.
class ReadingListAppBar : public SizedWidget {
    Q_OBJECT
public:
    explicit ReadingListAppBar(QWidget* parent = nullptr);

    IconTap* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void windowResized() override;

private:
    IconTap* m_back;
    QLabel* m_title;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
