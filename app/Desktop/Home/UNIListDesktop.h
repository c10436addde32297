#pragma once

#include "Components/SizedWidget.h"

class HolderLink;
class LazyGrid;
class QLabel;
class QStackedWidget;

// The university panel of the desktop home: the books of the user's university, filtered by the
// home filter, as book cards two to a row in an orange-tinted panel; a tap opens the book page on
// the navigator that shows the panel. Rebuilt when the search or home state notifies.
class UNIListDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit UNIListDesktop(QWidget* parent = nullptr) : UNIListDesktop(false, parent) {}

    LazyGrid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_title; }
    // What the panel shows now: 0 the spinner, 1 the empty text, 2 the grid.
    int shownState() const;
    // The positions in the university list of the cells, in order.
    const std::vector<std::size_t>& shown() const { return m_shown; }
    void openBook(std::size_t index);
    void rebuild();

protected:
    // The profile's panel: every book, no spinner, its own title.
    UNIListDesktop(bool profile, QWidget* parent);
    void windowResized() override;
    // As the home: the title's size is put back when the panel shows again.
    void showEvent(QShowEvent* event) override;

private:
    bool m_profile;
    HolderLink* m_link;
    QLabel* m_title;
    QWidget* m_gap;
    QStackedWidget* m_area;
    QLabel* m_empty;
    LazyGrid* m_grid;
    std::vector<std::size_t> m_shown;
};
