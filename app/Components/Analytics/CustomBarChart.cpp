/*
 * Wraps a bar chart view that is loaded at run time from the charts module and feeds it seven bar
 * heights parsed from weekday texts. setTexts cuts or pads the texts to seven, barGroups turns
 * each text into hours, and the view receives the heights. The view's hover reports come back into
 * showTooltip, which acts only when the hovered bar changes. The view's widget is fitted to this
 * widget's rect by hand on each resize, and this widget's height follows its width by the ratio
 * given at construction.
 */
#include "CustomBarChart.h"

#include "Modules/BarChartView.h"
#include "Utils/ModuleLibrary.h"

#include <QResizeEvent>
#include <QToolTip>

namespace {
constexpr int dayCount = 7;
const QColor barBlue(0xFF2196F3);
const QColor labelGrey(0xFF979699);
const QColor minutesGrey(0xFF9E9E9E);
} // namespace

CustomBarChart::CustomBarChart(QStringList texts, qreal widthToHeight, QWidget* parent)
    : QWidget(parent), m_ratio(widthToHeight) {
    setObjectName(QStringLiteral("CustomBarChart"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    // With height-for-width set, layouts ask heightForWidth, so the chart keeps its ratio as it
    // grows wider.
    setSizePolicy(policy);
    // Without the module (a warning says why) the area stays empty; the texts still answer.
    if (const auto create = ModuleLibrary::entryAs<CreateBarChartView>(kChartsModule, kCreateBarChartView,
                                                                       kChartsInterfaceVersion))
        m_view = create(this);
    if (m_view) {
        QStringList labels;
        for (int i = 0; i < dayCount; ++i)
            labels << getTitles(i);
        m_view->setCategories(labels, barBlue, labelGrey);
        m_view->setHoverHandler([this](int bar, QPoint globalPosition, bool pressed) {
            // A press hides the tooltip: show it again for the same bar.
            if (pressed)
                m_hovered = -1;
            // Resetting m_hovered gets past the same-bar check in showTooltip, so the tooltip is
            // shown again.
            showTooltip(bar, globalPosition);
        });
        // Placed by hand, not by a layout: a layout of its own would answer for this widget's
        // height in the layouts around it, and the view has no height for a width.
        m_view->widget()->setGeometry(rect());
    }
    // This runs after the view is created, so the first heights reach it; without a view the texts
    // are still stored.
    setTexts(texts);
}

CustomBarChart::~CustomBarChart() {
    // The view goes with the base widget and may still see the pointer leave on its way.
    if (m_view)
        m_view->setHoverHandler(nullptr);
}

void CustomBarChart::setTexts(const QStringList& texts) {
    // mid(0, 7) drops any text after Sunday and the loop pads with empty strings, so m_texts holds
    // exactly seven entries; an empty entry reads as 0 hours.
    m_texts = texts.mid(0, dayCount);
    while (m_texts.size() < dayCount)
        m_texts << QString();
    if (m_view)
        m_view->setBars(barGroups());
}

QList<qreal> CustomBarChart::barGroups() const {
    QList<qreal> heights;
    for (const QString& text : m_texts)
        heights << heightOf(text);
    return heights;
}

QString CustomBarChart::getTitles(int position) {
    static const char* const titles[] = {"M", "T", "W", "Th", "F", "S", "Su"};
    // The bounds check makes any position outside 0 to 6 give an empty label instead of reading
    // past the array.
    return position >= 0 && position < dayCount ? QString::fromLatin1(titles[position]) : QString();
}

std::pair<int, int> CustomBarChart::hoursAndMinutes(const QString& text) {
    // The part before the point gives the hours and the part after it gives whole minutes as an
    // integer: "1.5" gives 1 h 5 min, "2.30" gives 2 h 30 min and "3" gives 3 h 0 min. A part
    // toInt cannot read counts as 0.
    const QString value = text.isEmpty() ? QStringLiteral("0") : text;
    const int point = value.indexOf(QLatin1Char('.'));
    const int hours = (point < 0 ? value : value.left(point)).toInt();
    const int minutes = point < 0 ? 0 : value.mid(point + 1).toInt();
    return {hours, minutes};
}

qreal CustomBarChart::heightOf(const QString& text) {
    const auto [hours, minutes] = hoursAndMinutes(text);
    // Minutes become a fraction of an hour: "1.30" gives 1 + 30/60 = 1.5.
    return hours + minutes / 60.0;
}

QString CustomBarChart::tooltipText(int index) const {
    // value() returns an empty string for an index outside the list, which reads as 0 h 0 min.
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
    if (!m_view)
        return -1;
    // The point is first mapped into the view widget's coordinates, since the view answers in its
    // own space.
    return m_view->barAt(m_view->widget()->mapFrom(this, position));
}

QWidget* CustomBarChart::chartView() const {
    return m_view ? m_view->widget() : nullptr;
}

void CustomBarChart::showTooltip(int index, const QPoint& globalPosition) {
    // Repeated reports for the same bar do nothing, so the tooltip is not shown again on every
    // move of the pointer; a negative index hides it.
    if (index == m_hovered)
        return;
    m_hovered = index;
    if (index >= 0)
        QToolTip::showText(globalPosition, tooltipHtml(index), this);
    else
        QToolTip::hideText();
}

void CustomBarChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->widget()->setGeometry(rect());
}

int CustomBarChart::heightForWidth(int width) const {
    // The height is the width divided by the width-to-height ratio, but never less than 60: width
    // 440 at ratio 2 gives 220, and ratio 10 gives 44, which is raised to 60.
    return qMax(60, qRound(width / m_ratio));
}

QSize CustomBarChart::sizeHint() const {
    return QSize(440, heightForWidth(440));
}
