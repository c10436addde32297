#pragma once

#include "SizedWidget.h"

class IconTap;
class QLabel;
class QWidget;
class ThemeIcon;
class ThemeSwitch;
class TapArea;

// The desktop bar of the reading-list screen: the back arrow at the left; at the right the
// "Log out" link with its icon, the theme icon and the theme switch.
class BackAndThemeAppBar : public SizedWidget {
    Q_OBJECT
public:
    explicit BackAndThemeAppBar(QWidget* parent = nullptr);

    // The desktop sign-out confirmation, sized from the window.
    void showExitPopup(qreal height, qreal width);

    IconTap* backButton() const { return m_back; }
    QWidget* logoutLink() const { return m_logoutLink; }
    ThemeSwitch* themeSwitch() const { return m_switch; }

protected:
    void windowResized() override;

private:
    IconTap* m_back;
    QWidget* m_logoutLink;
    QLabel* m_logoutText;
    QWidget* m_logoutGap;
    QLabel* m_logoutIcon;
    QWidget* m_gap;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
