#pragma once

#include "ModuleInterface.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QStringList>

#include <functional>

class QWidget;

// A bar chart as the charts module offers it: one bar per category, a label under each, no grid,
// no border; new heights animate (150 ms, linear). The view is a widget owned by its Qt parent:
// the app never deletes it through this interface.
class BarChartView {
public:
    virtual ~BarChartView() = default;

    virtual QWidget* widget() = 0;
    // The labels under the bars and their colours; one bar per label.
    virtual void setCategories(const QStringList& labels, const QColor& barColor,
                               const QColor& labelColor) = 0;
    // Heights in the chart's own units, from 0 to the highest (a flat chart keeps a range of 1).
    virtual void setBars(const QList<qreal>& heights) = 0;
    virtual QList<qreal> bars() const = 0;
    // The bar under a point of the widget, or -1.
    virtual int barAt(const QPointF& position) const = 0;
    // Called as the pointer moves over the view, is pressed on it (`pressed`) or leaves it (bar -1).
    virtual void
    setHoverHandler(std::function<void(int bar, QPoint globalPosition, bool pressed)> handler) = 0;
};

// The charts module's entry: a new view with the given parent, which owns it.
using CreateBarChartView = BarChartView* (*)(QWidget* parent);
inline constexpr const char* kChartsModule = "charts";
inline constexpr int kChartsInterfaceVersion = 1;
inline constexpr const char* kCreateBarChartView = "tdl_create_bar_chart_view";
