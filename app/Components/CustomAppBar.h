#pragma once

#include "SizedWidget.h"

class IconTap;
class QHBoxLayout;
class QLabel;
class ThemeIcon;
class ThemeSwitch;

// The compact top bar: the back arrow or the title; then, unless on the bookshelf, the sign-out
// icon or the menu icon; the theme icon and the theme switch.
class CustomAppBar : public SizedWidget {
    Q_OBJECT
public:
    struct Options {
        bool isBackButton = false;
        bool isBookshelf = false;
        bool isLogoutButton = false;
    };
    CustomAppBar(QString title, Options options, QWidget* parent = nullptr);
    explicit CustomAppBar(QString title, QWidget* parent = nullptr);

    // The compact sign-out confirmation, over this bar's page.
    void showExitPopup();

    QLabel* titleLabel() const { return m_title; }
    IconTap* backButton() const { return m_back; }
    IconTap* logoutButton() const { return m_logout; }
    IconTap* menuButton() const { return m_menu; }
    ThemeSwitch* themeSwitch() const { return m_switch; }
    ThemeIcon* themeIcon() const { return m_themeIcon; }

Q_SIGNALS:
    // The menu icon asks the page around the bar to open its end-side drawer.
    void menuRequested();

protected:
    void windowResized() override;

private:
    QLabel* m_title = nullptr;
    IconTap* m_back = nullptr;
    IconTap* m_logout = nullptr;
    IconTap* m_menu = nullptr;
    QWidget* m_gap;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
