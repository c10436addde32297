#pragma once

#include "RangeButtonRow.h"

// The overview's range buttons: a tap selects the button and has the statistics state holder
// store the label and reload the overview's figures for its period (a tap on the selected button
// reloads too).
class DateRangeCustomButtons : public RangeButtonRow {
    Q_OBJECT
public:
    explicit DateRangeCustomButtons(bool desktopSizing, QWidget* parent = nullptr);

protected:
    bool tapped(int index, const QString& label) override;
};
