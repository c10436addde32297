#pragma once

#include "Components/SizedWidget.h"

// The body of the reading-mode sample: the header, the sample chapter in a scrolling column and
// the reading row.
class ReadingModeComponents : public SizedWidget {
    Q_OBJECT
public:
    explicit ReadingModeComponents(QWidget* parent = nullptr);
};
