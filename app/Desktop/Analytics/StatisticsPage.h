#pragma once

#include "Components/Analytics/StatisticsPageBase.h"

class AppBarDesktop;
class QLabel;
class QVBoxLayout;

// What the two desktop statistics screens share: the picture behind the left 70 % of the window,
// the "Profile" header, the two gradient panels (blue at the left, orange at the right, each
// scrolling) and the head of the left panel (back arrow, "Analytics", "Filters:", "Date Range").
class StatisticsPage : public StatisticsPageBase {
    Q_OBJECT
public:
    // The panels whose scroll bar's thumb is transparent: both on the overview, the left one on
    // the student screen.
    enum class HiddenThumbs { Both, Left };
    explicit StatisticsPage(HiddenThumbs hidden, QWidget* parent = nullptr);

    QVBoxLayout* leftColumn() const { return m_leftColumn; }
    QVBoxLayout* rightColumn() const { return m_rightColumn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void windowResized() override;
    // The left panel's content with its head; the screen adds the rest below.
    QWidget* leftPanel() const { return m_left; }
    QVBoxLayout* leftPanelColumn() const { return m_leftPanelColumn; }
    static QLabel* text(const QString& value, QWidget* parent, const QColor& color = QColor());

private:
    AppBarDesktop* m_header;
    QWidget* m_panels;
    QVBoxLayout* m_leftColumn;
    QVBoxLayout* m_rightColumn;
    QWidget* m_left;
    QVBoxLayout* m_leftPanelColumn;
};
