/*
 * Hosts the welcome body edge to edge: a zero-margin column holding only the OnboardingComponent,
 * so its bottom background reaches the page's edges.
 */
#include "OnboardingScreen.h"

#include "OnboardingComponent.h"

#include <QVBoxLayout>

OnboardingScreen::OnboardingScreen(QWidget* parent)
    : ThemedPage(parent), m_component(new OnboardingComponent(this)) {
    setObjectName(QStringLiteral("OnboardingScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
}
