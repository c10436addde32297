/*
 * Places the profile edit form on a themed page, filling it edge to edge with no margins.
 */
#include "EditProfileScreen.h"

#include "EditProfileComponents.h"

#include <QVBoxLayout>

EditProfileScreen::EditProfileScreen(QWidget* parent)
    : ThemedPage(parent), m_components(new EditProfileComponents(this)) {
    setObjectName(QStringLiteral("EditProfileScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_components);
}
