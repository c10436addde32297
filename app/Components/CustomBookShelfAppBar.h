#pragma once

#include "SizedWidget.h"

class IconTap;
class QWidget;
class ThemeIcon;
class ThemeSwitch;

// The compact bookshelf's top bar: the back arrow, the theme icon and the theme switch.
class CustomBookShelfAppBar : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomBookShelfAppBar(QWidget* parent = nullptr);

    IconTap* backButton() const { return m_back; }
    ThemeSwitch* themeSwitch() const { return m_switch; }

protected:
    void windowResized() override;

private:
    IconTap* m_back;
    QWidget* m_gap;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
