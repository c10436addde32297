/*
 * Names the page "VerticalReadingModeIcon" and fills it edge to edge with a single
 * VerticalReadingModeIconComponents body.
 */
#include "VerticalReadingModeIcon.h"

#include "VerticalReadingModeIconComponents.h"

#include <QVBoxLayout>

VerticalReadingModeIcon::VerticalReadingModeIcon(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("VerticalReadingModeIcon"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new VerticalReadingModeIconComponents(this));
}
