#pragma once

#include "Components/ThemedPage.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedWidget;
class TapArea;

// The compact main shell: the page of the selected tab above a bottom tab bar of four icons.
// Each tab keeps its page (and its nested navigation) while the page stays the same; offline,
// Home and Favourites show the no-connection page, Bookshelf and Profile their offline forms.
// Escape (the back gesture) asks whether to leave the application.
class BottomNavigationBarScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit BottomNavigationBarScreen(QWidget* parent = nullptr);

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    void switchToBookshelfTab();
    QWidget* page(int index) const;
    // Shows the exit dialog; completes with true when the user chose "Yes".
    QCoro::Task<bool> showExitPopup();

protected:
    void themeChanged() override;
    void windowResized() override;

private:
    void rebuildPages();
    void restyleBar();
    QWidget* createPage(int index, bool online);

    int m_index = 0;
    QStackedWidget* m_stack;
    QWidget* m_bar;
    QList<TapArea*> m_tabs;
    QList<QLabel*> m_icons;
    QList<QPointer<QWidget>> m_pages;
    QList<int> m_pageOnline; // -1 none, 0 offline, 1 online
    bool m_connectivityAttached = false;
};
