#pragma once

#include "Components/Analytics/StatisticsPageBase.h"

class CustomAppBar;
class QVBoxLayout;

// What the compact statistics pages share: the page in the theme's primary colour, the compact
// top bar titled "Analytics" with its log-out control, a scrolling column, and the holders they
// follow (rebuilt whenever the statistics or the home state notifies).
class CompactStatisticsPage : public StatisticsPageBase {
    Q_OBJECT
public:
    explicit CompactStatisticsPage(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    // Pushes a page on the nearest navigator.
    void pushPage(QWidget* page, const QString& name);

private:
    CustomAppBar* m_bar;
    QVBoxLayout* m_column;
};
