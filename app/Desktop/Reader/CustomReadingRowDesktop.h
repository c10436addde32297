#pragma once

#include "Shared/Reader/CustomReadingRow.h"

// The reading row of the desktop sample page: the progress bar picture, 30 % of the window's
// width, in place of the progress icon.
class CustomReadingRowDesktop : public CustomReadingRow {
    Q_OBJECT
public:
    explicit CustomReadingRowDesktop(QWidget* parent = nullptr);
};
