#pragma once

#include "Components/ThemedPage.h"

#include <vector>

class CustomReadingListDrawer;
class HolderLink;
class LazyGrid;
class QLabel;

// The recommendations page: every recommendation of the user as a catalogue card, three to a row,
// under a back arrow and the logo. A tap opens the book page on the same navigator. Its end drawer
// is the compact reading-list drawer with the desktop's sizes; having no menu link, it opens by a
// drag from the page's right edge.
class SearchScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit SearchScreenDesktop(QWidget* parent = nullptr);

    LazyGrid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_title; }
    CustomReadingListDrawer* drawer() const { return m_drawer; }
    void openBook(std::size_t index);

protected:
    void windowResized() override;

private:
    void rebuild();

    HolderLink* m_link;
    LazyGrid* m_grid;
    QLabel* m_arrow;
    QLabel* m_title;
    CustomReadingListDrawer* m_drawer;
};
