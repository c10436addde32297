/*
 * Hosts the compact profile inside a themed page, laid out with no margins so it fills the page.
 */
#include "ProfileScreen.h"

#include "ProfileComponents.h"

#include <QVBoxLayout>

ProfileScreen::ProfileScreen(QWidget* parent)
    : ThemedPage(parent), m_components(new ProfileComponents(this)) {
    setObjectName(QStringLiteral("ProfileScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_components);
}
