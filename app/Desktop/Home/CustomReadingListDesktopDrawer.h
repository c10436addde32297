#pragma once

#include "Components/SizedWidget.h"

class HolderLink;
class QVBoxLayout;

// The end drawer of the desktop tab roots: a panel at the right edge of the screen listing the
// user's reading lists ("Reading List" / "Liste de lecture"). A tap outside it closes it.
class CustomReadingListDesktopDrawer : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomReadingListDesktopDrawer(QWidget* screen);

    void open();
    bool isOpen() const { return isVisible(); }
    int listCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QRect panelRect() const;

    HolderLink* m_link;
    QWidget* m_panel;
    QVBoxLayout* m_names;
};
