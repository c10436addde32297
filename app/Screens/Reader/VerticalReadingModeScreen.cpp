/*
 * Names the page "VerticalReadingModeScreen" and fills it edge to edge with a single
 * VerticalReadingModeComponents body.
 */
#include "VerticalReadingModeScreen.h"

#include "VerticalReadingModeComponents.h"

#include <QVBoxLayout>

VerticalReadingModeScreen::VerticalReadingModeScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("VerticalReadingModeScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new VerticalReadingModeComponents(this));
}
