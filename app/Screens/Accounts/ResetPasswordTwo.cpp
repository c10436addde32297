/*
 * Wraps the second reset screen's component in a themed page and fills it edge to edge with a
 * margin-free column.
 */
#include "ResetPasswordTwo.h"

#include "ResetPasswordTwoComponent.h"

#include <QVBoxLayout>

ResetPasswordTwo::ResetPasswordTwo(QWidget* parent)
    : ThemedPage(parent), m_component(new ResetPasswordTwoComponent(this)) {
    setObjectName(QStringLiteral("ResetPasswordTwo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
