#pragma once

#include "CompactStatisticsPage.h"

class CustomBarChart;
class QLabel;

// The compact average session page, of the group or of the searched student: the back row, the
// average in large type, the line under it and the weekday chart.
class CompactAveragePage : public CompactStatisticsPage {
    Q_OBJECT
public:
    CompactAveragePage(bool individual, QWidget* parent = nullptr);

    QLabel* largeLabel() const { return m_large; }
    CustomBarChart* chart() const { return m_chart; }

protected:
    void rebuild() override;
    void windowResized() override;

private:
    bool m_individual;
    QLabel* m_large;
    QLabel* m_line;
    CustomBarChart* m_chart;
};
