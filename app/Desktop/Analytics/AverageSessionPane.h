#pragma once

#include "Components/SizedWidget.h"

#include <QStringList>

class CustomBarChart;
class CustomFilterIconTextRow;
class QLabel;

// The average session pane of the statistics screens: a header tile with the average at the
// right, the average in large type, the line under it and the weekday chart.
class AverageSessionPane : public SizedWidget {
    Q_OBJECT
public:
    explicit AverageSessionPane(QWidget* parent = nullptr);

    void refresh(const QString& headerValue, const QString& largeText, const QStringList& weekdays,
                 bool failed, bool dark);
    CustomFilterIconTextRow* header() const { return m_header; }
    QLabel* largeLabel() const { return m_large; }
    CustomBarChart* chart() const { return m_chart; }

protected:
    void windowResized() override;

private:
    CustomFilterIconTextRow* m_header;
    QLabel* m_large;
    QLabel* m_line;
    CustomBarChart* m_chart;
};
