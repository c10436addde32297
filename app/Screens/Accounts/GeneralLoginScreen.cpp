/*
 * Wraps the compact sign-in chooser in a themed page, filling it edge to edge with zero margins.
 */
#include "GeneralLoginScreen.h"

#include "GeneralLoginComponents.h"

#include <QVBoxLayout>

GeneralLoginScreen::GeneralLoginScreen(QWidget* parent)
    : ThemedPage(parent), m_component(new GeneralLoginComponents(this)) {
    setObjectName(QStringLiteral("GeneralLoginScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
