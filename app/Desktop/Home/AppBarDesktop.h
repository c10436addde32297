#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <functional>

class CustomTextFieldDesktop;
class DesktopBookShelfCustomButtons;
class DesktopFavouriteCustomButtons;
class DesktopHomeCustomButtons;
class QLabel;
class QLineEdit;
class TapArea;
class ThemeIcon;
class ThemeSwitch;

// The desktop page header of the tab roots: the title in the accent colour, an optional search
// field, the "Reading lists" link (or "Log out", which opens the sign-out confirmation), the theme
// switch with its sun or moon, and below them an optional row of filter buttons.
class AppBarDesktop : public SizedWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString hintText;
        bool isSearch = false;
        bool isFilter = false;
        bool isLogout = true;
        bool isHomeFilter = false;
        bool isFavouriteFilter = false;
        bool isBookshelfFilter = false;
        std::function<void(const QString&)> onSubmitted; // the search field's submission
        std::function<void()> onReadingLists;            // the "Reading lists" link
    };

    // The fixed header of the Profile tab and its pages: title, "Log out" and the theme switch.
    explicit AppBarDesktop(QString title, QWidget* parent = nullptr);
    explicit AppBarDesktop(Options options, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    TapArea* logoutLink() const { return m_link; }
    TapArea* link() const { return m_link; }
    ThemeSwitch* themeSwitch() const { return m_switch; }
    // The search field's text (nothing without isSearch).
    QLineEdit* searchField() const;
    DesktopHomeCustomButtons* homeFilter() const { return m_homeFilter; }
    DesktopBookShelfCustomButtons* bookshelfFilter() const { return m_bookshelfFilter; }
    DesktopFavouriteCustomButtons* favouriteFilter() const { return m_favouriteFilter; }

protected:
    void windowResized() override;

private:
    Options m_options;
    QLabel* m_title;
    CustomTextFieldDesktop* m_search = nullptr;
    QWidget* m_searchGap = nullptr;
    TapArea* m_link;
    QLabel* m_linkText;
    QLabel* m_linkIcon;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
    QWidget* m_topGap;
    QWidget* m_filterGap;
    DesktopHomeCustomButtons* m_homeFilter = nullptr;
    DesktopBookShelfCustomButtons* m_bookshelfFilter = nullptr;
    DesktopFavouriteCustomButtons* m_favouriteFilter = nullptr;
    QWidget* m_emptyFilter = nullptr;
};
