/*
 * Wraps the compact e-mail sign-in component in a themed page, edge to edge with no margins.
 */
#include "SignInScreen.h"

#include "SignInComponent.h"

#include <QVBoxLayout>

SignInScreen::SignInScreen(QWidget* parent) : ThemedPage(parent), m_component(new SignInComponent(this)) {
    setObjectName(QStringLiteral("SignInScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
