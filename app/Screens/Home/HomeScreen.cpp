/*
 * Holds the compact home edge to edge and creates the compact reading-list drawer on this page,
 * opened by the home's menu request.
 */
#include "HomeScreen.h"

#include "HomeScreenComponent.h"
#include "Shared/Collections/CustomReadingListDrawer.h"

#include <QVBoxLayout>

HomeScreen::HomeScreen(QWidget* parent) : ThemedPage(parent), m_component(new HomeScreenComponent(this)) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
    m_drawer = new CustomReadingListDrawer(this, true);
    connect(m_component, &HomeScreenComponent::menuRequested, m_drawer, &CustomReadingListDrawer::open);
}
