#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class NavigationRail;
class QHBoxLayout;

// The desktop main shell: the navigation rail with the four tabs and, beside it, the page of the
// selected tab, each tab in a nested navigator of its own. It follows the connection: offline,
// the Bookshelf tab shows the offline bookshelf and the other tabs the no-connection screen.
// After its first frame it checks once for a newer version.
class VerticalNavigationBarScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit VerticalNavigationBarScreenDesktop(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    void selectTab(int index);
    QWidget* currentPage() const { return m_page; }
    NavigationRail* rail() const { return m_rail; }

    // The version check: compares the running version with the latest one and shows the update
    // dialog when a newer one exists and the shell is still shown.
    QCoro::Task<> checkVersion();
    // True when latest is newer than current; both are versions of whole numbers joined by ".".
    // A part that is not a whole number throws std::invalid_argument. Parts that one version lacks
    // count as 0.
    static bool canUpdate(const QString& current, const QString& latest);
    // The version compared: "<version>.<build>" from "<version>+<build>", the version alone when
    // there is no build number.
    static QString currentVersionText(const QString& productVersion);

    // Tests run the shell without the check.
    static void setVersionCheckEnabled(bool enabled);

protected:
    void themeChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    void attachConnectivity();
    void buildPages();
    QWidget* createPage(int index, bool online);

    int m_selectedIndex = 0;
    NavigationRail* m_rail;
    QHBoxLayout* m_row;
    QPointer<QWidget> m_page;
    int m_pageIndex = -1;
    bool m_pageOnline = true;
    bool m_versionCheckStarted = false;
    bool m_connectivityAttached = false;
};
