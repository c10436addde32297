/*
 * Runs the compact shell: a QStackedWidget with one page per tab above a bar of four tap areas,
 * the selected tab kept in m_index. rebuildPages builds the pages, first on the event loop's next
 * turn and then on every ConnectivityProvider notification: online each tab gets a Navigator
 * rooted at its screen, offline createPage picks an offline page. m_pages and m_pageOnline record
 * per tab the page built and the mode it was built for, so only tabs whose mode changed are
 * replaced. restyleBar repaints the bar on selection, theme and size changes.
 */
#include "BottomNavigationBarScreen.h"

#include "Components/CustomNetworkImage.h"
#include "Components/DialogButton.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "LoadingScreen.h"
#include "NoInternetScreen.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/Providers.h"
#include "Screens/Accounts/ProfileScreen.h"
#include "Screens/Collections/BookshelfScreen.h"
#include "Screens/Collections/FavouriteScreen.h"
#include "Screens/Collections/VornBookshelfScreen.h"
#include "Screens/Collections/VornProfileScreen.h"
#include "Screens/Home/HomeScreen.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace {
// Both arrays are indexed by tab, 0 to 3 in bar order, and must stay as long as the four-step
// loops that read them.
const Glyphs::Glyph kGlyphs[] = {Glyphs::Glyph::Home, Glyphs::Glyph::Book, Glyphs::Glyph::Heart,
                                 Glyphs::Glyph::Person};
const char* const kOnlineRoots[] = {"HomeScreen", "BookshelfScreen", "FavouriteScreen", "ProfileScreen"};

// A navigator whose first route is the tab's screen.
Navigator* tabNavigator(const char* rootName) {
    const QString name = QString::fromLatin1(rootName);
    // Both lambdas ignore their RouteSettings, so every route this navigator builds is the tab's
    // screen; a rootName other than the four listed falls through to FavouriteScreen.
    auto* navigator = new Navigator(Navigator::generatorOnly([name](const RouteSettings&) -> RouteBuilder {
        return [name](const RouteSettings&) -> QWidget* {
            // The profile watches its own visibility and reloads by itself.
            if (name == QLatin1String("ProfileScreen"))
                return new ProfileScreen();
            QWidget* root = nullptr;
            if (name == QLatin1String("HomeScreen"))
                root = new HomeScreen();
            else if (name == QLatin1String("BookshelfScreen"))
                root = new BookshelfScreen();
            else
                root = new FavouriteScreen();
            // Home, Bookshelf and Favourites get a TabRootReload with a LoadingScreen factory; the
            // profile, returned above, does not.
            TabRootReload::install(root, [] { return new LoadingScreen(); });
            return root;
        };
    }));
    navigator->pushNamed(RouteNames::tabRoot);
    return navigator;
}
} // namespace

BottomNavigationBarScreen::BottomNavigationBarScreen(QWidget* parent)
    : ThemedPage(parent), m_stack(new QStackedWidget(this)), m_bar(new QWidget(this)) {
    setObjectName(QStringLiteral("BottomNavigationBarScreen"));
    setFocusPolicy(Qt::StrongFocus);
    m_bar->setObjectName(QStringLiteral("bottomBar"));
    auto* barRow = new QHBoxLayout(m_bar);
    barRow->setContentsMargins(0, 6, 0, 6);
    // Each tab starts with an empty widget in the stack, a null page and mode -1, so indices 0 to
    // 3 already exist for rebuildPages to replace and every tab counts as unbuilt on its first
    // pass.
    for (int i = 0; i < 4; ++i) {
        m_stack->addWidget(new QWidget());
        m_pages.append(nullptr);
        m_pageOnline.append(-1);
        auto* tab = new TapArea([this, i] { setCurrentIndex(i); }, m_bar);
        auto* icon = new QLabel(tab);
        icon->setAlignment(Qt::AlignCenter);
        auto* tabRow = new QHBoxLayout(tab);
        tabRow->setContentsMargins(0, 0, 0, 0);
        tabRow->addWidget(icon);
        barRow->addWidget(tab, 1);
        m_tabs.append(tab);
        m_icons.append(icon);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_stack, 1);
    column->addWidget(m_bar);
    // Deferred to the event loop so the constructor finishes first; if Providers::of finds nothing
    // then, rebuildPages returns and the empty widgets stay.
    QTimer::singleShot(0, this, [this] {
        rebuildPages();
        // The app-store version lookup has no desktop implementation: it answers nothing.
        qCDebug(lcShell) << "Failed to get version status.";
    });
    restyleBar();
    // The back gesture, wherever the keyboard focus is in the window while the shell is shown
    // (after a page over it closes, nothing inside it has the focus).
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this] { showExitPopup(); });
}

QWidget* BottomNavigationBarScreen::page(int index) const {
    return m_pages.value(index);
}

void BottomNavigationBarScreen::setCurrentIndex(int index) {
    m_index = index;
    // An index outside 0 to 3 shows tab 0 in the stack, while m_index keeps the value given and
    // restyleBar matches it against no icon.
    m_stack->setCurrentIndex(index >= 0 && index < 4 ? index : 0);
    restyleBar();
}

void BottomNavigationBarScreen::switchToBookshelfTab() {
    setCurrentIndex(1);
}

void BottomNavigationBarScreen::themeChanged() {
    restyleBar();
}

void BottomNavigationBarScreen::windowResized() {
    restyleBar();
}

void BottomNavigationBarScreen::restyleBar() {
    // Icons are redrawn at the device pixel ratio, the selected one in the accent colour and the
    // rest in the light accent; with H() at 1000 each is px(34).
    const int iconSize = px(0.034 * H());
    for (int i = 0; i < m_icons.size(); ++i) {
        const QColor color = i == m_index ? QColor(Styles::accent) : QColor(Styles::accentLight);
        m_icons[i]->setPixmap(Glyphs::pixmap(kGlyphs[i], color, iconSize, devicePixelRatioF()));
    }
    const QString background = isDark() ? QColor(Styles::darkRail).name() : QStringLiteral("white");
    m_bar->setStyleSheet(
        QStringLiteral("QWidget#bottomBar { background: %1; border-top: 1px solid #D0D0D6; }")
            .arg(background));
}

void BottomNavigationBarScreen::rebuildPages() {
    Providers* providers = Providers::of(this);
    if (!providers)
        return;
    ConnectivityProvider* connectivity = providers->get<ConnectivityProvider>();
    // rebuildPages is itself the slot, so the flag keeps later calls from adding a second
    // connection that would run every rebuild twice.
    if (!m_connectivityAttached) {
        m_connectivityAttached = true;
        connect(connectivity, &ConnectivityProvider::notified, this,
                &BottomNavigationBarScreen::rebuildPages);
    }
    const bool online = connectivity->isOnline();
    // Back online: the covers that could not be loaded without a connection are asked again.
    if (online && m_pageOnline.contains(0))
        CustomNetworkImage::forgetFailures();
    // Example: after an online first pass m_pageOnline is [1,1,1,1]; going offline every entry
    // differs, so all four are rebuilt and it becomes [0,0,0,0]. A page destroyed elsewhere leaves
    // a null QPointer and is rebuilt as well.
    for (int i = 0; i < 4; ++i) {
        if (m_pages[i] && m_pageOnline[i] == int(online))
            continue;
        // The tab's page changes form: it starts again at its root.
        QWidget* old = m_stack->widget(i);
        QWidget* page = createPage(i, online);
        // Inserting before removing keeps the new page at index i: the insert moves the old page
        // to i+1 and its removal brings the count back to four. deleteLater defers the delete
        // until control returns to the event loop.
        m_stack->insertWidget(i, page);
        m_stack->removeWidget(old);
        old->deleteLater();
        m_pages[i] = page;
        m_pageOnline[i] = int(online);
    }
    // Replacing widgets can move the stack's current page, so the selected tab is shown again.
    m_stack->setCurrentIndex(m_index);
}

QWidget* BottomNavigationBarScreen::createPage(int index, bool online) {
    if (online)
        return tabNavigator(kOnlineRoots[index]);
    // Offline, Bookshelf and Profile get their offline forms and the other two the no-connection
    // page, whose button switches to tab 1.
    switch (index) {
    case 1:
        return new VornBookshelfScreen();
    case 3:
        return new VornProfileScreen();
    default:
        return new NoInternetScreen([this] { switchToBookshelfTab(); });
    }
}

QCoro::Task<bool> BottomNavigationBarScreen::showExitPopup() {
    // A QPointer because the dialog, a child of this page, can be destroyed while the coroutine
    // waits; open() shows it window-modal and returns at once, so the answer arrives only through
    // finished.
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("exitDialog"));
    dialog->setStyleSheet(QStringLiteral("QDialog { border-radius: 14px; }"));
    auto* question = new QLabel(dialog);
    PickedTexts::keepText(question, AppTexts::exitAppQuestion);
    question->setWordWrap(true);
    auto* icon = new QLabel(dialog);
    icon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Logout, QColor(Styles::accent), 24));
    // Fixed sizes: the window-sized button would span the application's window inside the dialog.
    auto* yes = new DialogButton(
        QColor(Styles::accent), QColor(Styles::accent), QString(), [dialog] { dialog->accept(); },
        QSize(100, 40), 15, dialog);
    auto* no = new DialogButton(
        QColor(Qt::transparent), QColor(Styles::accent), QString(), [dialog] { dialog->reject(); },
        QSize(100, 40), 15, dialog);
    yes->setObjectName(QStringLiteral("yesButton"));
    no->setObjectName(QStringLiteral("noButton"));
    PickedTexts::keepText(yes, AppTexts::yes);
    PickedTexts::keepText(no, AppTexts::no);
    auto* top = new QHBoxLayout();
    top->addWidget(question, 1);
    top->addWidget(icon);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addSpacing(30);
    buttons->addWidget(no);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(dialog);
    column->addLayout(top);
    column->addSpacing(12);
    column->addLayout(buttons);
    dialog->setFixedHeight(105 + 40);
    dialog->open();
    // Deleted only once the answer is read: the answer is delivered through the dialog's event
    // queue, and a dialog deleted on closing took it with it, so that "Yes" closed nothing.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    const bool leave = result == QDialog::Accepted;
    // Accepted closes the top-level window, then ends the event loop; rejected leaves everything
    // open and completes with false.
    if (leave) {
        // The platform's request to close the application.
        if (QWidget* w = window())
            w->close();
        QApplication::quit();
    }
    co_return leave;
}
