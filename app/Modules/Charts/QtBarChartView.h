/*
 * Declares the Qt Charts bar view behind BarChartView: a QChartView that is itself the interface's
 * widget, holding plain pointers to its set, series and axes, which Qt Charts owns once they are
 * added to the chart.
 */
#pragma once

#include "Modules/BarChartView.h"

#include <QChartView>

class QBarSet;
class QBarSeries;
class QBarCategoryAxis;
class QValueAxis;

// The bar chart over Qt Charts: one set of bars, category labels below, values hidden.
class QtBarChartView : public QChartView, public BarChartView {
    Q_OBJECT
public:
    explicit QtBarChartView(QWidget* parent);

    QWidget* widget() override { return this; }
    void setCategories(const QStringList& labels, const QColor& barColor, const QColor& labelColor) override;
    void setBars(const QList<qreal>& heights) override;
    QList<qreal> bars() const override;
    int barAt(const QPointF& position) const override;
    void setHoverHandler(std::function<void(int bar, QPoint globalPosition, bool pressed)> handler) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fitBarWidth();

    // Empty until setHoverHandler, and each mouse event checks it before calling.
    std::function<void(int, QPoint, bool)> m_hover;
    QBarSet* m_set;
    QBarSeries* m_series;
    QBarCategoryAxis* m_categories;
    QValueAxis* m_values;
};
