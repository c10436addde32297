#pragma once

#include "RangeButtonRow.h"

#include <functional>

// The per-student range buttons: when they appear they hand the first label to the statistics
// state holder; a tap reloads the student's figures for its period, or, while no student id is
// typed, says "Enter Student ID" and changes nothing.
class IndividualDateRangeCustomButtons : public RangeButtonRow {
    Q_OBJECT
public:
    // studentId gives the text of the screen's search field at the moment of a tap.
    IndividualDateRangeCustomButtons(bool desktopSizing, std::function<QString()> studentId,
                                     QWidget* parent = nullptr);

protected:
    bool tapped(int index, const QString& label) override;
    bool event(QEvent* event) override;

private:
    std::function<QString()> m_studentId;
    bool m_announced = false;
};
