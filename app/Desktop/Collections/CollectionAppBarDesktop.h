#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <functional>

class CustomTextFieldDesktop;
class QLabel;
class QLineEdit;
class TapArea;
class ThemeIcon;
class ThemeSwitch;

// The page header of the Bookshelf and Favorites tabs: the title in the accent colour, the search
// field (its action runs on submit, not on each keystroke), the "Reading lists" link that opens the
// page's drawer, the theme switch with its sun or moon, and under them the tab's filter row.
class CollectionAppBarDesktop : public SizedWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString hintText;
        std::function<void(const QString&)> onSubmitted;
        std::function<void()> onReadingLists;
    };

    CollectionAppBarDesktop(Options options, QWidget* filterRow, QWidget* parent = nullptr);

    QLineEdit* searchField() const;
    TapArea* readingListsLink() const { return m_link; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void windowResized() override;

private:
    QLabel* m_title;
    CustomTextFieldDesktop* m_search;
    TapArea* m_link;
    QLabel* m_linkText;
    QLabel* m_linkIcon;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
