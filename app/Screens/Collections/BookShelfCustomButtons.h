#pragma once

#include "Components/KindFilterRow.h"

// The compact bookshelf's Book / Article / All buttons: the labels and look of the desktop row,
// the third button chosen at creation, and a tap stores the label as the bookshelf filter. Unlike
// the desktop row it never chooses the third button again by itself.
class BookShelfCustomButtons : public KindFilterRow {
    Q_OBJECT
public:
    explicit BookShelfCustomButtons(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
