#pragma once

#include "Shared/Collections/SelectedReadingListDesktopScreen.h"

// The compact screen of one reading list: the desktop screen under the compact bar, as one column
// of cards that each show whether the book is a favourite; a title shown already leaves its cell
// empty, and a tap opens the compact book page.
class SelectedReadingListComponent : public SelectedReadingListDesktopScreen {
    Q_OBJECT
public:
    explicit SelectedReadingListComponent(QString listName, QWidget* parent = nullptr)
        : SelectedReadingListDesktopScreen(std::move(listName), true, parent) {}
};
