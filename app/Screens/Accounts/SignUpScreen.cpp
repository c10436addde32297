/*
 * Wraps the compact sign-up form in a themed page, edge to edge with no margins.
 */
#include "SignUpScreen.h"

#include "SignUpComponents.h"

#include <QVBoxLayout>

SignUpScreen::SignUpScreen(QWidget* parent) : ThemedPage(parent), m_component(new SignUpComponents(this)) {
    setObjectName(QStringLiteral("SignUpScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
