/*
 * Hosts the main shell: the rail on the left and one page beside it, chosen by the selected tab
 * and the connection state. Tab taps and connectivity notifications both go through buildPages. It
 * keeps the current page while neither has changed; otherwise it discards that page with its stack
 * and builds a new one. On its first show the shell also runs a one-time version check, which
 * compares the running version with the latest part by part and opens the update dialog when the
 * latest is higher.
 */
#include "VerticalNavigationBarScreenDesktop.h"

#include "BookShelfScreenDesktopNavigator.h"
#include "Components/CustomNetworkImage.h"
#include "Desktop/Collections/VornBookshelfDesktopScreen.h"
#include "FavouriteScreenDesktopNavigator.h"
#include "HomeScreenDesktopNavigator.h"
#include "NavigationRail.h"
#include "NoInternetScreenDesktop.h"
#include "ProfileScreenDesktopNavigator.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/Providers.h"
#include "Services/VersionCheckService.h"
#include "Shared/Navigator.h"
#include "Utils/HostBridge.h"
#include "Utils/Logging.h"
#include "VersionUpdateModal.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace {
// A process-wide switch, on by default; it is read only when a shell is first shown, so changing
// it later does not stop a check already started.
bool& versionCheckEnabled() {
    static bool enabled = true;
    return enabled;
}

// -1, 0 or 1 as a is below, equal to or above b; both are runs of decimal digits of any length.
int compareDigits(QString a, QString b) {
    auto strip = [](QString& s) {
        int i = 0;
        // Leading zeros are dropped but the last character is kept, so "007" becomes "7" and "000"
        // becomes "0". After that a longer run is the larger number, and equal lengths compare
        // character by character: "10" against "9" returns 1 on length alone.
        while (i + 1 < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        s = s.mid(i);
    };
    strip(a);
    strip(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = QString::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QStringList wholeNumbers(const QString& version) {
    // Every dot-separated part must be one or more digits, so "1..2", "1.2." and an empty string
    // all throw; checkVersion catches the throw.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QStringList parts = version.split(QLatin1Char('.'));
    for (const QString& part : parts)
        if (!digits.match(part).hasMatch())
            throw std::invalid_argument("version part is not a whole number: \"" + part.toStdString() + "\"");
    return parts;
}
} // namespace

void VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(bool enabled) {
    versionCheckEnabled() = enabled;
}

VerticalNavigationBarScreenDesktop::VerticalNavigationBarScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_rail(new NavigationRail(this)), m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("VerticalNavigationBarScreenDesktop"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_rail);
    connect(m_rail, &NavigationRail::destinationSelected, this,
            &VerticalNavigationBarScreenDesktop::selectTab);
    // Built once the shell lies in the frame, where the holders are.
    QTimer::singleShot(0, this, [this] {
        attachConnectivity();
        buildPages();
    });
}

void VerticalNavigationBarScreenDesktop::attachConnectivity() {
    if (m_connectivityAttached)
        return;
    Providers* providers = Providers::of(this);
    // Without providers the flag stays false, so the next buildPages tries to attach again.
    if (!providers)
        return;
    m_connectivityAttached = true;
    connect(providers->get<ConnectivityProvider>(), &ConnectivityProvider::notified, this,
            &VerticalNavigationBarScreenDesktop::buildPages);
}

void VerticalNavigationBarScreenDesktop::selectTab(int index) {
    m_selectedIndex = index;
    buildPages();
}

void VerticalNavigationBarScreenDesktop::themeChanged() {
    m_rail->setDark(isDark());
}

void VerticalNavigationBarScreenDesktop::buildPages() {
    attachConnectivity();
    m_rail->setSelectedIndex(m_selectedIndex);
    Providers* providers = Providers::of(this);
    // With no providers the shell counts as online.
    const bool online = !providers || providers->get<ConnectivityProvider>()->isOnline();
    // The same page stays with its navigation stack; another page replaces it and the previous
    // one is discarded with its whole stack.
    if (m_page && m_pageIndex == m_selectedIndex && m_pageOnline == online)
        return;
    // Back online: the covers that could not be loaded without a connection are asked again.
    if (m_page && online && !m_pageOnline)
        CustomNetworkImage::forgetFailures();
    if (m_page) {
        m_row->removeWidget(m_page);
        m_page->hide();
        // deleteLater defers the deletion to the event loop rather than destroying the page inside
        // this call.
        m_page->deleteLater();
    }
    m_pageIndex = m_selectedIndex;
    m_pageOnline = online;
    m_page = createPage(m_selectedIndex, online);
    m_row->addWidget(m_page, 1);
    m_page->show();
}

QWidget* VerticalNavigationBarScreenDesktop::createPage(int index, bool online) {
    if (!online) {
        if (index == 1) {
            // The offline bookshelf stands directly in the tab: what it opens goes on the root
            // navigator. It runs the start-up decision again itself when the connection is back.
            return new VornBookshelfDesktopScreen();
        }
        return new NoInternetScreenDesktop();
    }
    switch (index) {
    case 1:
        return new BookShelfScreenDesktopNavigator();
    case 2:
        return new FavouriteScreenDesktopNavigator();
    case 3:
        return new ProfileScreenDesktopNavigator();
    // Index 0 and any index outside 1 to 3 open the Home navigator.
    default:
        return new HomeScreenDesktopNavigator();
    }
}

void VerticalNavigationBarScreenDesktop::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    // The flag makes the check run once per shell, however often the shell is shown again.
    if (m_versionCheckStarted || !versionCheckEnabled())
        return;
    m_versionCheckStarted = true;
    // After the first frame.
    QTimer::singleShot(0, this, [this] { checkVersion(); });
}

QString VerticalNavigationBarScreenDesktop::currentVersionText(const QString& productVersion) {
    // Without a build number the text ends in "." and the check fails on its empty part.
    const int plus = productVersion.indexOf(QLatin1Char('+'));
    const QString version = plus < 0 ? productVersion : productVersion.left(plus);
    const QString build = plus < 0 ? QString() : productVersion.mid(plus + 1);
    return version + QLatin1Char('.') + build;
}

bool VerticalNavigationBarScreenDesktop::canUpdate(const QString& current, const QString& latest) {
    const QStringList currentParts = wholeNumbers(current);
    const QStringList latestParts = wholeNumbers(latest);
    for (int i = 0; i < latestParts.size(); ++i) {
        if (i >= currentParts.size())
            throw std::invalid_argument("the current version has fewer parts than the latest");
        const int c = compareDigits(latestParts[i], currentParts[i]);
        if (c != 0)
            return c > 0;
    }
    return false;
}

QCoro::Task<> VerticalNavigationBarScreenDesktop::checkVersion() {
    QPointer<VerticalNavigationBarScreenDesktop> self(this);
    try {
        const QString current = currentVersionText(HostBridge::productVersion());
        VersionCheckService service;
        const std::optional<QString> latest = co_await service.getLatestVersion();
        if (!self)
            co_return;
        if (!latest) {
            qCDebug(lcShell) << "Failed to fetch latest version; skipping check";
            co_return;
        }
        // The dialog opens only while the shell is still visible. With WA_DeleteOnClose it frees
        // itself when closed, and open() shows it modally without blocking this coroutine.
        if (canUpdate(current, *latest) && isVisible()) {
            auto* modal = new VersionUpdateModal(current, *latest, window());
            modal->setAttribute(Qt::WA_DeleteOnClose);
            modal->open();
        }
    } catch (const std::exception& error) {
        qCDebug(lcShell).noquote() << "Version check error:" << error.what();
    }
}
