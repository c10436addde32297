/*
 * Adapts the desktop reading-list drawer: a chosen list opens as the SelectedReadingListComponent
 * placeholder screen carrying the list's name, and creating a list goes through
 * openAfterBookshelfReload with a ReadingListAlertBox factory.
 */
#include "CustomReadingListDrawer.h"

#include "ReadingListAlertBox.h"
#include "Routes/Navigator.h"

CustomReadingListDrawer::CustomReadingListDrawer(QWidget* page, bool compactSizing)
    : CustomReadingListDesktopDrawer(page), m_compactSizing(compactSizing) {
    setObjectName(QStringLiteral("CustomReadingListDrawer"));
}

QWidget* CustomReadingListDrawer::listScreen(const QString& name) const {
    QWidget* screen = Navigator::placeholder(QStringLiteral("SelectedReadingListComponent"))({});
    // The list's name travels as the "listName" property, since the placeholder is built with no
    // arguments.
    screen->setProperty("listName", name);
    return screen;
}

void CustomReadingListDrawer::openCreateDialog() {
    ReadingListDesktopAlertBox::openAfterBookshelfReload(
        this, [](QWidget* parent) { return new ReadingListAlertBox(parent); });
}
