/*
 * Places the first fixed reset component on a themed page, filling it through a margin-free
 * column.
 */
#include "ResetPasswordOne.h"

#include "ResetPasswordOneComponent.h"

#include <QVBoxLayout>

ResetPasswordOne::ResetPasswordOne(QWidget* parent)
    : ThemedPage(parent), m_component(new ResetPasswordOneComponent(this)) {
    setObjectName(QStringLiteral("ResetPasswordOne"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
