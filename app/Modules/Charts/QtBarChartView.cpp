/*
 * Draws one row of bars with Qt Charts and tells which bar the pointer is over. The constructor
 * builds a chart with one bar set in one series, a category axis below and a hidden value axis.
 * setCategories sets the labels and colours, and setBars sets the heights and scales the value
 * axis to the tallest one. The bar width is refit on every category change and resize so that bars
 * keep a fixed pixel width. Mouse moves, presses and leaving go through barAt to the one hover
 * handler, if one is set.
 */
#include "QtBarChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>

QtBarChartView::QtBarChartView(QWidget* parent)
    : QChartView(parent), m_set(new QBarSet(QString())), m_series(new QBarSeries()),
      m_categories(new QBarCategoryAxis()), m_values(new QValueAxis()) {
    auto* chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    // A short linear series animation lets heights that setBars replaces in place glide to their
    // new values.
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(150);
    chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));

    m_series->append(m_set);
    chart->addSeries(m_series);

    m_categories->setGridLineVisible(false);
    m_categories->setLineVisible(false);
    QFont labelFont = m_categories->labelsFont();
    labelFont.setPixelSize(12);
    m_categories->setLabelsFont(labelFont);
    // The value axis stays attached but hidden: it only fixes the vertical scale, which setBars
    // sets.
    m_values->setVisible(false);
    m_values->setGridLineVisible(false);
    chart->addAxis(m_categories, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_values);

    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without mouse tracking, moves with no button held would never reach mouseMoveEvent, and
    // hover would not work.
    setMouseTracking(true);
}

void QtBarChartView::setCategories(const QStringList& labels, const QColor& barColor,
                                   const QColor& labelColor) {
    m_set->setColor(barColor);
    m_set->setBorderColor(barColor);
    // Clearing first stops labels from an earlier call from piling up, and the new count changes
    // each category's width, hence the refit.
    m_categories->clear();
    m_categories->append(labels);
    m_categories->setLabelsColor(labelColor);
    fitBarWidth();
}

void QtBarChartView::setBars(const QList<qreal>& heights) {
    // Values replaced in place animate from the old heights; a new count starts over.
    if (m_set->count() == heights.size()) {
        for (int i = 0; i < heights.size(); ++i)
            m_set->replace(i, heights[i]);
    } else {
        m_set->remove(0, m_set->count());
        m_set->append(heights);
    }
    // The axis runs from 0 to the tallest bar, so that bar fills the plot height; with no bars, or
    // none above 0 (e.g. {0, 0}), the range is 0..1 so it never collapses.
    const qreal top = heights.isEmpty() ? 0 : *std::max_element(heights.begin(), heights.end());
    m_values->setRange(0, top > 0 ? top : 1);
}

QList<qreal> QtBarChartView::bars() const {
    QList<qreal> heights;
    for (int i = 0; i < m_set->count(); ++i)
        heights << m_set->at(i);
    return heights;
}

int QtBarChartView::barAt(const QPointF& position) const {
    // position is in this widget's coordinates, and it is carried to the viewport, then the scene,
    // then the chart.
    const QPoint inViewport = viewport()->mapFrom(this, position.toPoint());
    const QPointF chartPoint = chart()->mapFromScene(mapToScene(inViewport));
    if (!chart()->plotArea().contains(chartPoint))
        return -1;
    // In value coordinates bar i is centred on x = i, e.g. x 2.3 rounds to bar 2 and is a hit only
    // if 0.3 is within half the bar width (a fraction of a category) and y lies between 0 and that
    // bar's height.
    const QPointF value = chart()->mapToValue(chartPoint, m_series);
    const int index = qRound(value.x());
    if (index < 0 || index >= m_set->count() || qAbs(value.x() - index) > m_series->barWidth() / 2)
        return -1;
    return value.y() >= 0 && value.y() <= m_set->at(index) ? index : -1;
}

void QtBarChartView::setHoverHandler(
    std::function<void(int bar, QPoint globalPosition, bool pressed)> handler) {
    m_hover = std::move(handler);
}

void QtBarChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    // event->position() is in viewport coordinates, while barAt expects this widget's, hence
    // mapTo.
    if (m_hover)
        m_hover(barAt(viewport()->mapTo(this, event->position().toPoint())),
                event->globalPosition().toPoint(), false);
}

void QtBarChartView::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    if (m_hover)
        m_hover(barAt(viewport()->mapTo(this, event->position().toPoint())),
                event->globalPosition().toPoint(), true);
}

void QtBarChartView::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    // Leaving reports no bar and an empty position, so the handler can take down whatever it
    // showed.
    if (m_hover)
        m_hover(-1, {}, false);
}

bool QtBarChartView::viewportEvent(QEvent* event) {
    // The scene would answer the system's tooltip request with its items' empty tooltips, which
    // takes away the bar's own tooltip while the pointer rests on it.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QChartView::viewportEvent(event);
}

void QtBarChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitBarWidth();
}

void QtBarChartView::fitBarWidth() {
    // Bars 15 wide, whatever the width of the chart.
    const int count = qMax<qsizetype>(1, m_categories->count());
    const qreal category = chart()->plotArea().width() / count;
    // Before layout the plot area can be 0 wide, and the width is then left unchanged.
    if (category > 0)
        m_series->setBarWidth(qBound(0.05, 15.0 / category, 1.0));
}

// The charts module's entry point, looked up by name; the new view is owned under Qt's parent
// rules.
extern "C" __attribute__((visibility("default"))) BarChartView* tdl_create_bar_chart_view(QWidget* parent) {
    return new QtBarChartView(parent);
}

TDL_MODULE_INTERFACE_VERSION(kChartsInterfaceVersion)
