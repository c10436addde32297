#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

// What a route carries: the name it was asked for and its arguments.
struct RouteSettings {
    QString name;
    QVariant arguments;
};

// Builds the screen of a route; the screen becomes a page of the navigator.
using RouteBuilder = std::function<QWidget*(const RouteSettings&)>;
