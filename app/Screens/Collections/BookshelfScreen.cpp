/*
 * Builds the connected Bookshelf page: the bookshelf component fills it edge to edge, and the
 * component's menu signal opens a reading-list drawer made with compact sizing.
 */
#include "BookshelfScreen.h"

#include "BookshelfComponents.h"
#include "Shared/Collections/CustomReadingListDrawer.h"

#include <QVBoxLayout>

BookshelfScreen::BookshelfScreen(QWidget* parent)
    : ThemedPage(parent), m_component(new BookshelfComponents(this)) {
    setObjectName(QStringLiteral("BookshelfScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_component);
    m_drawer = new CustomReadingListDrawer(this, true);
    connect(m_component, &BookshelfComponents::menuRequested, m_drawer, &CustomReadingListDrawer::open);
}
