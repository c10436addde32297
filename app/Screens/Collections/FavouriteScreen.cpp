/*
 * Puts FavouriteComponents alone in a column with no margins, and opens the reading-list drawer
 * when the component's top bar asks for its menu.
 */
#include "FavouriteScreen.h"

#include "FavouriteComponents.h"
#include "Shared/Collections/CustomReadingListDrawer.h"

#include <QVBoxLayout>

FavouriteScreen::FavouriteScreen(QWidget* parent)
    : ThemedPage(parent), m_component(new FavouriteComponents(this)) {
    setObjectName(QStringLiteral("FavouriteScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
    m_drawer = new CustomReadingListDrawer(this, true);
    connect(m_component, &FavouriteComponents::menuRequested, m_drawer, &CustomReadingListDrawer::open);
}
