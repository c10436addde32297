/*
 * A dimming overlay that covers its parent screen and draws a panel at its right edge listing the
 * names of the user's reading lists from ReadingListProvider. open() sizes the overlay and the
 * panel, rebuilds the names and asks the provider to fetch its data; the link calls rebuild again
 * whenever that provider changes. A release outside the panel hides the overlay, and a filter on
 * the screen keeps both rectangles in step with its size while the overlay is shown.
 */
#include "CustomReadingListDesktopDrawer.h"

#include "Components/AppFonts.h"
#include "Components/HolderLink.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Utils/Styles.h"
#include "l10n/HomeTexts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

CustomReadingListDesktopDrawer::CustomReadingListDesktopDrawer(QWidget* screen)
    : SizedWidget(screen), m_panel(new QWidget(this)), m_names(new QVBoxLayout()) {
    setObjectName(QStringLiteral("CustomReadingListDesktopDrawer"));
    auto* title = new QLabel(HomeTexts::readingList.text(screen), m_panel);
    title->setFont(AppFonts::outfit(24, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(28, 40, 28, 28);
    column->setSpacing(14);
    column->addWidget(title);
    column->addLayout(m_names);
    column->addStretch(1);
    // Watching the screen lets eventFilter follow its resizes; the drawer starts hidden, so
    // nothing shows until open().
    screen->installEventFilter(this);
    m_link = new HolderLink(
        this, [this] { m_link->listen<ReadingListProvider>(); }, [this] { rebuild(); });
    hide();
}

int CustomReadingListDesktopDrawer::listCount() const {
    auto* lists = m_link->get<ReadingListProvider>();
    return lists ? lists->titlesListLength() : 0;
}

QRect CustomReadingListDesktopDrawer::panelRect() const {
    // The panel is px of 22% of W(), never below 320 but never wider than the drawer itself: a
    // drawer 300 wide gets a panel 300 wide that covers all of it.
    const int width = std::min(this->width(), std::max(320, px(0.22 * W())));
    return QRect(this->width() - width, 0, width, height());
}

void CustomReadingListDesktopDrawer::open() {
    setGeometry(parentWidget()->rect());
    m_panel->setGeometry(panelRect());
    rebuild();
    show();
    raise();
    if (auto* lists = m_link->get<ReadingListProvider>())
        lists->getReadingListData();
}

void CustomReadingListDesktopDrawer::rebuild() {
    // Each old row is deleted with its layout item, so repeated rebuilds don't pile up labels.
    while (QLayoutItem* item = m_names->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* lists = m_link->get<ReadingListProvider>();
    const int count = lists ? lists->titlesListLength() : 0;
    if (count == 0) {
        auto* none = new QLabel(HomeTexts::noReadingLists.text(this), m_panel);
        none->setStyleSheet(QStringLiteral("color: grey;"));
        m_names->addWidget(none);
    }
    for (int i = 0; i < count; ++i) {
        auto* name = new QLabel(lists->getTitlesList(i), m_panel);
        // Plain text keeps a list title from being read as rich text.
        name->setTextFormat(Qt::PlainText);
        name->setFont(AppFonts::outfit(18));
        m_names->addWidget(name);
    }
}

void CustomReadingListDesktopDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
    auto* theme = m_link->get<DarkThemeProvider>();
    p.fillRect(panelRect(), Styles::themeData(theme && theme->darkTheme()).cardColor);
}

void CustomReadingListDesktopDrawer::mouseReleaseEvent(QMouseEvent* event) {
    if (!panelRect().contains(event->position().toPoint()))
        hide();
}

bool CustomReadingListDesktopDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        m_panel->setGeometry(panelRect());
    }
    return SizedWidget::eventFilter(watched, event);
}
