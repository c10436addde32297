/*
 * Lays out one centred label with fixed English text inside a ThemedPage, filling the page through
 * a vertical layout.
 */
#include "ErrorScreen.h"

#include <QLabel>
#include <QVBoxLayout>

ErrorScreen::ErrorScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("ErrorScreen"));
    auto* text = new QLabel(QStringLiteral("Something went wrong"), this);
    text->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
}
