/*
 * Draws a translucent backdrop over its parent page with an accent panel at the right edge,
 * listing the reading-list titles from the ReadingListProvider. The provider is looked up on the
 * first open, and its notifications, like a language change, rerun rebuild, which remakes the
 * rows, the texts and the "+ Add New" button. Sizes come from the window through windowResized,
 * place, sizeRows and sizeAddNew, and place also runs on each resize of the page. Taps on the
 * close icon and on the rows arrive through the event filter. Escape, Tab and the saved focus keep
 * the keyboard inside the drawer until close.
 */
#include "CustomReadingListDesktopDrawer.h"

#include "Components/AppFonts.h"
#include "Components/CustomReadingListButton.h"
#include "Components/Styles.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "SelectedReadingListDesktopScreen.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Shared/Navigator.h"
#include "Utils/AppPaths.h"
#include "Utils/TextUtils.h"
#include "l10n/AppLocalizations.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString kLight = QStringLiteral("#F5F5F5");
// The room between the names and the scroll bar beside them.
constexpr int kScrollBarRoom = 12;
} // namespace

CustomReadingListDesktopDrawer::CustomReadingListDesktopDrawer(QWidget* page)
    : SizedWidget(page), m_panel(new QWidget(this)), m_close(new QLabel(m_panel)),
      m_heading(new QLabel(m_panel)), m_hint(new QLabel(m_panel)), m_addNew(nullptr) {
    setObjectName(QStringLiteral("CustomReadingListDesktopDrawer"));
    hide();
    // The page's resizes come back through eventFilter, which re-places the backdrop and the
    // panel.
    page->installEventFilter(this);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, QColor(Styles::accent));
    m_panel->setPalette(palette);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->installEventFilter(this);
    for (QLabel* label : {m_heading, m_hint}) {
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(kLight));
        label->setWordWrap(true);
    }
    // A placeholder with no text: rebuild deletes it and inserts a localised one at the same place
    // in the column.
    m_addNew = new CustomReadingListButton(
        QColor(Styles::accent), QColor(kLight), QString(), [this] { tapAddNew(); }, m_panel);

    // Made without a parent; setWidget below hands it to the scroll area.
    auto* names = new QWidget;
    m_names = new QVBoxLayout(names);
    // The names keep clear of the scroll bar at their right: a right-to-left name ends there.
    m_names->setContentsMargins(0, 0, kScrollBarRoom, 0);
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(QStringLiteral("readingListNames"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // A long name wraps within the panel; scrolled sideways, a right-to-left name would sit out of
    // view at the far right of the widest row.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(names);
    m_scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* column = new QVBoxLayout(m_panel);
    column->addWidget(m_close, 0, Qt::AlignRight);
    column->addWidget(m_heading);
    column->addWidget(m_hint);
    column->addSpacing(16);
    column->addWidget(m_scroll, 1);
    column->addWidget(m_addNew, 0, Qt::AlignLeft);
    column->addSpacing(24);
    // Sizes the fonts, icon and margins before the first open.
    windowResized();
}

void CustomReadingListDesktopDrawer::open() {
    // Looked up only while no provider is held; without Providers the drawer opens with no rows,
    // as listCount is then 0.
    if (!m_lists) {
        if (Providers* providers = Providers::of(this)) {
            m_lists = providers->get<ReadingListProvider>();
            connect(m_lists, &ReadingListProvider::notified, this, &CustomReadingListDesktopDrawer::rebuild);
        }
    }
    // The focus of the drawer's own window: the application's window may lie inside another.
    if (isHidden()) {
        QWidget* focused = window()->focusWidget();
        m_returnFocus = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    // Rows are remade on each open, then sized before the drawer is shown and raised over the
    // page's other children.
    rebuild();
    windowResized();
    show();
    raise();
    // The list of names takes the focus (its arrows scroll it): the page below is out of reach.
    m_scroll->setFocus(Qt::PopupFocusReason);
}

void CustomReadingListDesktopDrawer::close() {
    // The focus leaves the drawer with nothing of the page chosen for it, then goes back.
    if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    hide();
    // The saved widget is a QPointer, so a deleted one reads as null; a hidden or disabled one is
    // skipped.
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::PopupFocusReason);
    m_returnFocus = nullptr;
}

int CustomReadingListDesktopDrawer::listCount() const {
    return m_lists ? m_lists->titlesListLength() : 0;
}

void CustomReadingListDesktopDrawer::changeEvent(QEvent* event) {
    SizedWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void CustomReadingListDesktopDrawer::rebuild() {
    m_heading->setText(
        AppLocalizations::pick(this, QStringLiteral("Reading List"), QStringLiteral("Liste de lecture")));
    m_hint->setText(AppLocalizations::pick(
        this, QStringLiteral("Click '+ Add New' to create a new reading list."),
        QStringLiteral("Cliquez sur '+ Ajouter nouveau' pour créer une nouvelle liste de lecture.")));
    // Deleting the rows takes them out of the layout; the loop then drops the spacers and the
    // stretch left behind.
    qDeleteAll(m_rows);
    m_rows.clear();
    while (QLayoutItem* item = m_names->takeAt(0))
        delete item;
    for (int i = 0; i < listCount(); ++i) {
        // Titles are cut to TextUtils::shortTextChars; the index kept in the property is what the
        // event filter passes to tapList.
        auto* row = new QLabel(TextUtils::bounded(m_lists->getTitlesList(i), TextUtils::shortTextChars));
        row->setTextFormat(Qt::PlainText);
        row->setWordWrap(true);
        QSizePolicy policy = row->sizePolicy(); // keeps the height-for-width of a wrapped text
        // An ignored width lets the row shrink to the column, so a long title wraps instead of
        // widening the list.
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        row->setSizePolicy(policy);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("color: %1;").arg(kLight));
        row->setProperty("listIndex", i);
        row->installEventFilter(this);
        m_rows.append(row);
        m_names->addWidget(row);
        // A zero gap after each row, given its height in sizeRows.
        m_names->addSpacing(0);
    }
    // Keeps the rows at the top when they don't fill the scroll area.
    m_names->addStretch(1);
    sizeRows();
    delete m_addNew;
    m_addNew = new CustomReadingListButton(
        QColor(Styles::accent), QColor(kLight),
        AppLocalizations::pick(this, QStringLiteral("+ Add New"), QStringLiteral("+ Ajouter nouveau")),
        [this] { tapAddNew(); }, m_panel);
    // Index 5 is the button's place in the constructor's column: after the scroll area, before the
    // bottom spacing.
    static_cast<QVBoxLayout*>(m_panel->layout())->insertWidget(5, m_addNew, 0, Qt::AlignLeft);
    sizeAddNew();
}

void CustomReadingListDesktopDrawer::tapList(int index) {
    // A stale or out-of-range index, or a missing provider, does nothing.
    if (!m_lists || index < 0 || index >= listCount())
        return;
    if (Navigator* root = Navigator::of(this, true))
        root->push(listScreen(m_lists->getTitlesList(index)));
}

QWidget* CustomReadingListDesktopDrawer::listScreen(const QString& name) const {
    return new SelectedReadingListDesktopScreen(name);
}

void CustomReadingListDesktopDrawer::tapAddNew() {
    openCreateDialog();
}

void CustomReadingListDesktopDrawer::openCreateDialog() {
    ReadingListDesktopAlertBox::openAfterBookshelfReload(this);
}

void CustomReadingListDesktopDrawer::windowResized() {
    // The heading never goes below 14: with a W() of 1000 the desktop fraction 0.01 gives 10,
    // raised to 14.
    m_heading->setFont(AppFonts::outfit(std::max(14.0, headingOfWindowWidth() * W()), QFont::DemiBold));
    m_hint->setFont(AppFonts::outfit(0.015 * H()));
    const int close = px(0.02 * H());
    m_close->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/icons/tdlClose.png")))
                           .scaled(close, close, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Side margins stay at 28; only the top margin follows the window's height (8 %).
    m_panel->layout()->setContentsMargins(28, px(0.08 * H()), 28, 0);
    sizeRows();
    place();
}

void CustomReadingListDesktopDrawer::sizeRows() {
    for (QLabel* row : m_rows)
        row->setFont(AppFonts::outfit(0.017 * H()));
    // The gap after each row is the spacer that follows it.
    for (int i = 0; i < m_names->count(); ++i)
        if (QSpacerItem* gap = m_names->itemAt(i)->spacerItem();
            gap && i > 0 && m_names->itemAt(i - 1)->widget())
            gap->changeSize(0, px(0.019 * H()), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Invalidated so the changed spacer sizes take effect.
    m_names->invalidate();
}

void CustomReadingListDesktopDrawer::place() {
    if (QWidget* page = parentWidget()) {
        // The drawer covers the whole page, its backdrop; the panel is capped at the page's width
        // and pinned to the right, e.g. a 1200-wide page and W() of 1200 give a panel about 336
        // wide starting near x 864.
        setGeometry(page->rect());
        const int width = std::min(page->width(), px(panelWidthOfWindow() * W()));
        m_panel->setGeometry(page->width() - width, 0, width, page->height());
    }
    // Runs after the panel has its new width, which sizeAddNew reads.
    sizeAddNew();
}

void CustomReadingListDesktopDrawer::sizeAddNew() {
    // A missing button or a fraction of zero or less leaves the width as it is.
    if (!m_addNew || addNewOfWindowWidth() <= 0)
        return;
    // Never wider than the panel's column.
    const QMargins margins = m_panel->layout()->contentsMargins();
    const int column = m_panel->width() - margins.left() - margins.right();
    // E.g. a 336-wide panel less the 28 + 28 margins leaves a 280 column; 0.11 of a W() of 1200
    // gives about 132, which fits; a panel narrower than its margins gives 0.
    m_addNew->setGivenWidth(std::max(0, std::min(px(addNewOfWindowWidth() * W()), column)));
}

void CustomReadingListDesktopDrawer::paintEvent(QPaintEvent*) {
    // The translucent black backdrop over the page; the panel paints its own accent background.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 80));
}

void CustomReadingListDesktopDrawer::mouseReleaseEvent(QMouseEvent* event) {
    // A release on the backdrop, outside the panel, closes the drawer.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

bool CustomReadingListDesktopDrawer::event(QEvent* event) {
    // Escape is the drawer's, ahead of a shortcut of the page below (the compact shell's back).
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override keeps Escape from firing a shortcut, so it arrives as a key press
        // that keyPressEvent turns into close.
        event->accept();
        return true;
    }
    return SizedWidget::event(event);
}

void CustomReadingListDesktopDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    SizedWidget::keyPressEvent(event);
}

bool CustomReadingListDesktopDrawer::focusNextPrevChild(bool next) {
    // Tab and Backtab go round the drawer's own stops, never out to the page below.
    QList<QWidget*> stops;
    // Stops are taken in focus-chain order: descendants that take Tab focus and are visible and
    // enabled.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            stops << w;
    if (stops.isEmpty())
        return true;
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype to =
        at < 0 ? (next ? 0 : stops.size() - 1) : (at + (next ? 1 : stops.size() - 1)) % stops.size();
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CustomReadingListDesktopDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_close) {
            close();
            return true;
        }
        if (auto* row = qobject_cast<QLabel*>(watched); row && m_rows.contains(row)) {
            // Consumed, so the release goes no further once the list screen is pushed.
            tapList(row->property("listIndex").toInt());
            return true;
        }
    }
    return SizedWidget::eventFilter(watched, event);
}
