#pragma once

#include "Shared/Collections/ReadingListDesktopAlertBox.h"

// The compact create dialog: the desktop dialog with the bookshelf as two cover cards in a row.
class ReadingListAlertBox : public ReadingListDesktopAlertBox {
    Q_OBJECT
public:
    explicit ReadingListAlertBox(QWidget* parent = nullptr);

protected:
    QWidget* makeCard(int index, QWidget* cell) override;
};
