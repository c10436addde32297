/*
 * Names the page "ReadingModeScreen" and fills it edge to edge with a single ReadingModeComponents
 * body.
 */
#include "ReadingModeScreen.h"

#include "ReadingModeComponents.h"

#include <QVBoxLayout>

ReadingModeScreen::ReadingModeScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("ReadingModeScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ReadingModeComponents(this));
}
