#pragma once

#include <QStringList>
#include <QWidget>

class BarChartView;

// The weekday chart of the statistics: seven bars, Monday to Sunday, each as high as the hours of
// its text ("<hours>.<minutes>": 1.5 is 1 h 5 min). Labels "M" to "Su" under the bars, no grid, no
// border; resting the pointer on a bar shows its hours and minutes. Its height follows its width
// by the ratio it is given. The chart itself comes from the charts module; without it the area
// stays empty.
class CustomBarChart : public QWidget {
    Q_OBJECT
public:
    CustomBarChart(QStringList texts, qreal widthToHeight, QWidget* parent = nullptr);
    ~CustomBarChart() override;

    // New weekday texts; the bars move to them (150 ms, linear).
    void setTexts(const QStringList& texts);
    QStringList texts() const { return m_texts; }

    // The bar heights, in hours, in order.
    QList<qreal> barGroups() const;
    // The label under the bar at a position ("" outside 0 to 6).
    static QString getTitles(int position);
    // The hours and minutes of a text ("" and anything unreadable count as 0).
    static std::pair<int, int> hoursAndMinutes(const QString& text);
    static qreal heightOf(const QString& text);
    // The tooltip of a bar: "<h> h <m> min", and the same as the coloured text shown.
    QString tooltipText(int index) const;
    QString tooltipHtml(int index) const;

    // The bar under a point of the chart, or -1.
    int barAt(const QPointF& position) const;
    // The module's view (a QChartView), or null when the charts module could not be loaded.
    QWidget* chartView() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTooltip(int index, const QPoint& globalPosition);

    int m_hovered = -1;

    QStringList m_texts;
    qreal m_ratio;
    // Owned by this widget as its child; null without the module.
    BarChartView* m_view = nullptr;
};
