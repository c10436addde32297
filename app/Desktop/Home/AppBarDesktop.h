#pragma once

#include "Components/SizedWidget.h"

class QLabel;
class TapArea;
class ThemeIcon;
class ThemeSwitch;

// The desktop page header: the title in the accent colour, the "Log out" link with its icon
// (which opens the sign-out confirmation) and the theme switch with its sun or moon.
class AppBarDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit AppBarDesktop(QString title, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    TapArea* logoutLink() const { return m_logout; }
    ThemeSwitch* themeSwitch() const { return m_switch; }

protected:
    void windowResized() override;

private:
    QLabel* m_title;
    TapArea* m_logout;
    QLabel* m_logoutText;
    QLabel* m_logoutIcon;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
