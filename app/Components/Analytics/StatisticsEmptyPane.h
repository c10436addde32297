#pragma once

#include "Components/SizedWidget.h"

class QLabel;

// The statistics' right panel with nothing selected: the empty-box picture and the two lines
// "   Data desert!" and "   Let's bring in the data oasis".
class StatisticsEmptyPane : public SizedWidget {
    Q_OBJECT
public:
    explicit StatisticsEmptyPane(QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    QLabel* m_picture;
    QLabel* m_heading;
    QLabel* m_line;
};
