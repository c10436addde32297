#pragma once

#include "Components/SizedWidget.h"

#include <QPointer>

class CustomReadingListButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ReadingListProvider;

// The end drawer of the desktop tab roots: a panel at the right edge of the page in the accent
// colour listing the user's reading lists. A name opens its list over the whole window; "+ Add
// New" reloads the bookshelf and opens the create dialog. A tap beside the panel, its close icon
// or Escape closes it. While it is open the keyboard focus stays inside it (the list of names
// takes it, and Tab goes round the drawer only); closing it gives the focus back to where it was.
class CustomReadingListDesktopDrawer : public SizedWidget {
    Q_OBJECT
public:
    // Lies over the page (its parent) while open.
    explicit CustomReadingListDesktopDrawer(QWidget* page);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    // The accent panel at the page's right edge.
    QWidget* panel() const { return m_panel; }
    int listCount() const;
    // The row of a list name, as a tap on it runs.
    void tapList(int index);
    void tapAddNew();

protected:
    // What the compact drawer changes: its width, heading size and "+ Add New" width (fractions
    // of the window's width), the list screen a name opens and the create dialog.
    virtual qreal panelWidthOfWindow() const { return 0.28; }
    virtual qreal headingOfWindowWidth() const { return 0.01; }
    virtual qreal addNewOfWindowWidth() const { return 0.11; }
    virtual QWidget* listScreen(const QString& name) const;
    virtual void openCreateDialog();

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void place();
    void sizeAddNew();
    // The names' text and the gaps below them, fractions of the window's height.
    void sizeRows();

    QPointer<ReadingListProvider> m_lists;
    QWidget* m_panel;
    QLabel* m_close;
    QLabel* m_heading;
    QLabel* m_hint;
    QScrollArea* m_scroll;
    QVBoxLayout* m_names;
    QList<QLabel*> m_rows;
    CustomReadingListButton* m_addNew;
    QPointer<QWidget> m_returnFocus; // where the focus was when the drawer opened
};
