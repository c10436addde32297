/*
 * Gives the desktop drawer the compact list screen and the compact create dialog; sizing comes
 * from the overrides on the flag.
 */
#include "CustomReadingListDrawer.h"

#include "ReadingListAlertBox.h"
#include "SelectedReadingListComponent.h"

CustomReadingListDrawer::CustomReadingListDrawer(QWidget* page, bool compactSizing)
    : CustomReadingListDesktopDrawer(page), m_compactSizing(compactSizing) {
    setObjectName(QStringLiteral("CustomReadingListDrawer"));
}

QWidget* CustomReadingListDrawer::listScreen(const QString& name) const {
    return new SelectedReadingListComponent(name);
}

void CustomReadingListDrawer::openCreateDialog() {
    // Runs the same bookshelf-reload helper, handing it a maker for the compact alert box.
    ReadingListDesktopAlertBox::openAfterBookshelfReload(
        this, [](QWidget* parent) { return new ReadingListAlertBox(parent); });
}
