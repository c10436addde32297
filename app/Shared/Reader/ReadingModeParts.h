#pragma once

#include <QString>

class QWidget;

// Pieces the reading-mode sample pages share.
namespace ReadingModeParts {
// The sample title line with a next icon that pushes the named route on the root navigator.
QWidget* header(QWidget* parent, const QString& nextRoute);
QWidget* titleLine(QWidget* parent);
// A grey stand-in for a page.
QWidget* samplePage(QWidget* parent);
// A small stand-in for a page with its label.
QWidget* thumbnail(QWidget* parent, const QString& label);
} // namespace ReadingModeParts
