/*
 * Puts the third fixed reset component, ResetPasswordThreeComponet, into a themed page through a
 * margin-free column.
 */
#include "ResetPasswordThree.h"

#include "ResetPasswordThreeComponet.h"

#include <QVBoxLayout>

ResetPasswordThree::ResetPasswordThree(QWidget* parent)
    : ThemedPage(parent), m_component(new ResetPasswordThreeComponet(this)) {
    setObjectName(QStringLiteral("ResetPasswordThree"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
