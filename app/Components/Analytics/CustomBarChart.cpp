#include "CustomBarChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {
constexpr int dayCount = 6;
const QColor barBlue(0xFF2196F3);
const QColor labelGrey(0xFF979699);
const QColor minutesGrey(0xFF9E9E9E);
} // namespace

CustomBarChart::CustomBarChart(QStringList texts, qreal widthToHeight, QWidget* parent)
    : QChartView(parent), m_ratio(widthToHeight), m_set(new QBarSet(QString())), m_series(new QBarSeries()),
      m_categories(new QBarCategoryAxis()), m_values(new QValueAxis()) {
    setObjectName(QStringLiteral("CustomBarChart"));
    auto* chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(150);
    chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));

    m_set->setColor(barBlue);
    m_set->setBorderColor(barBlue);
    m_series->append(m_set);
    chart->addSeries(m_series);

    QStringList labels;
    for (int i = 0; i < dayCount; ++i)
        labels << getTitles(i);
    m_categories->append(labels);
    m_categories->setGridLineVisible(false);
    m_categories->setLineVisible(false);
    m_categories->setLabelsColor(labelGrey);
    QFont labelFont = m_categories->labelsFont();
    labelFont.setPixelSize(12);
    m_categories->setLabelsFont(labelFont);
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
    setMouseTracking(true);
    setTexts(texts);
}

void CustomBarChart::setTexts(const QStringList& texts) {
    m_texts = texts.mid(0, dayCount);
    while (m_texts.size() < dayCount)
        m_texts << QString();
    const QList<qreal> heights = barGroups();
    if (m_set->count() == dayCount) {
        for (int i = 0; i < dayCount; ++i)
            m_set->replace(i, heights[i]);
    } else {
        m_set->remove(0, m_set->count());
        m_set->append(heights);
    }
    // From 0 to the highest bar; a flat chart keeps a range so that its axis stays valid.
    const qreal top = *std::max_element(heights.begin(), heights.end());
    m_values->setRange(0, top > 0 ? top : 1);
}

QList<qreal> CustomBarChart::barGroups() const {
    QList<qreal> heights;
    for (const QString& text : m_texts)
        heights << heightOf(text);
    return heights;
}

QString CustomBarChart::getTitles(int position) {
    static const char* const titles[] = {"M", "T", "W", "Th", "F", "S"};
    return position >= 0 && position < dayCount ? QString::fromLatin1(titles[position]) : QString();
}

std::pair<int, int> CustomBarChart::hoursAndMinutes(const QString& text) {
    const QString value = text.isEmpty() ? QStringLiteral("0") : text;
    const int point = value.indexOf(QLatin1Char('.'));
    const int hours = (point < 0 ? value : value.left(point)).toInt();
    const int minutes = point < 0 ? 0 : value.mid(point + 1).toInt();
    return {hours, minutes};
}

qreal CustomBarChart::heightOf(const QString& text) {
    const auto [hours, minutes] = hoursAndMinutes(text);
    return hours + minutes / 60.0;
}

QString CustomBarChart::tooltipText(int index) const {
    const auto [hours, minutes] = hoursAndMinutes(m_texts.value(index));
    return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
}

QString CustomBarChart::tooltipHtml(int index) const {
    const auto [hours, minutes] = hoursAndMinutes(m_texts.value(index));
    return QStringLiteral("<p align=\"center\"><span style=\"color:%1; font-weight:600\">%2 h </span>"
                          "<span style=\"color:%3; font-weight:600\">%4 min</span></p>")
        .arg(barBlue.name())
        .arg(hours)
        .arg(minutesGrey.name())
        .arg(minutes);
}

int CustomBarChart::barAt(const QPointF& position) const {
    const QPointF scenePoint = mapToScene(position.toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    if (!chart()->plotArea().contains(chartPoint))
        return -1;
    const QPointF value = chart()->mapToValue(chartPoint, m_series);
    const int index = qRound(value.x());
    if (index < 0 || index >= dayCount || qAbs(value.x() - index) > m_series->barWidth() / 2)
        return -1;
    const qreal height = heightOf(m_texts.value(index));
    return value.y() >= 0 && value.y() <= height ? index : -1;
}

void CustomBarChart::showTooltip(int index, const QPoint& globalPosition) {
    if (index == m_hovered)
        return;
    m_hovered = index;
    if (index >= 0)
        QToolTip::showText(globalPosition, tooltipHtml(index), this);
    else
        QToolTip::hideText();
}

void CustomBarChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    showTooltip(barAt(event->position()), event->globalPosition().toPoint());
}

void CustomBarChart::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    m_hovered = -1;
    showTooltip(barAt(event->position()), event->globalPosition().toPoint());
}

void CustomBarChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    showTooltip(-1, {});
}

int CustomBarChart::heightForWidth(int width) const {
    return qMax(60, qRound(width / m_ratio));
}

QSize CustomBarChart::sizeHint() const {
    return QSize(440, heightForWidth(440));
}

void CustomBarChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Bars 15 wide, whatever the width of the chart.
    const qreal category = chart()->plotArea().width() / dayCount;
    if (category > 0)
        m_series->setBarWidth(qBound(0.05, 15.0 / category, 1.0));
}
