#pragma once

#include "Components/ThemedPage.h"

#include <vector>

class HolderLink;
class LazyGrid;
class QLabel;

// The recommendations page: every recommendation of the user as a catalogue card, three to a row,
// under a back arrow and the logo. A tap opens the book page on the same navigator.
class SearchScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit SearchScreenDesktop(QWidget* parent = nullptr);

    LazyGrid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_title; }
    void openBook(std::size_t index);

protected:
    void windowResized() override;

private:
    void rebuild();

    HolderLink* m_link;
    LazyGrid* m_grid;
    QLabel* m_arrow;
    QLabel* m_title;
};
