#pragma once

#include "Components/KindFilterRow.h"

// The filter row of the tab: the chosen label goes to HomeProvider::setSelectBookshelfValue.
class DesktopBookShelfCustomButtons : public KindFilterRow {
    Q_OBJECT
public:
    // Each button is the given fraction of the window's width (the header passes 6 %).
    explicit DesktopBookShelfCustomButtons(qreal buttonWidthOfWindow = 0.06, QWidget* parent = nullptr);
};
