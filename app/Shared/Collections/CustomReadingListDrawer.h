#pragma once

#include "Shared/Collections/CustomReadingListDesktopDrawer.h"

// The compact reading-list drawer (also the desktop recommendations page's): the desktop drawer,
// 78 % of the window wide with a larger heading when the compact-sizing flag is set, with a
// "+ Add New" 44 % of the window wide (within the drawer); a name opens the compact list screen
// and "+ Add New" the compact create dialog.
class CustomReadingListDrawer : public CustomReadingListDesktopDrawer {
    Q_OBJECT
public:
    CustomReadingListDrawer(QWidget* page, bool compactSizing);

protected:
    qreal panelWidthOfWindow() const override { return m_compactSizing ? 0.78 : 0.28; }
    qreal headingOfWindowWidth() const override { return m_compactSizing ? 0.055 : 0.01; }
    qreal addNewOfWindowWidth() const override { return 0.44; }
    QWidget* listScreen(const QString& name) const override;
    void openCreateDialog() override;

private:
    bool m_compactSizing;
};
