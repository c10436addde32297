/*
 * Shows the books of one reading list. The screen stacks a spinner page, an empty-text page and a
 * card grid. A FullVisibilityWatcher triggers load, which connects the provider notifications to
 * rebuild, fetches the favourites and the list's data, then clears m_loading and rebuilds. rebuild
 * picks the page and fills the grid from ReadingListProvider::selectedReadingListItems, with
 * desktop or compact cards by m_compact. tapCell maps a cell index back into that same item list
 * to push a book page. "Remove List" opens a confirmation dialog whose Remove button runs
 * removeList, which deletes the list, closes the dialog and pops the screen if it is still on top.
 */
#include "SelectedReadingListDesktopScreen.h"

#include "CollectionPages.h"
#include "Components/AppFonts.h"
#include "Components/BackAndThemeAppBar.h"
#include "Components/CardGrid.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Components/TapButton.h"
#include "CustomReadingListText.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/ReadingListAppBar.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Shared/Navigator.h"
#include "Utils/TextUtils.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A null item or an absent or empty oTitle gives "No Title".
QString titleOf(const Model::TargetSources* item) {
    return item && item->oTitle && !item->oTitle->empty() ? QString::fromStdString(*item->oTitle)
                                                          : QStringLiteral("No Title");
}

// Only the large thumbnail is used; any other case gives an empty string.
QString coverOf(const Model::TargetSources* item) {
    if (item && item->thumbnailDisplayUrls && item->thumbnailDisplayUrls->large)
        return QString::fromStdString(*item->thumbnailDisplayUrls->large);
    return QString(); // the network image shows the placeholder cover
}

// dialog and screen are QPointers because either may be gone after the await; buttons belongs to
// the dialog, so it is touched again only while the dialog exists.
QCoro::Task<> removeList(QPointer<QDialog> dialog, QStackedWidget* buttons, QPointer<QWidget> screen,
                         ReadingListProvider* lists, QString name) {
    // Index 1 is the spinner, which replaces the button pair while the request runs.
    buttons->setCurrentIndex(1);
    // A list the backend did not delete keeps its name in the drawer, and the request's failure
    // toast says so; its screen closes all the same.
    co_await lists->readingListComponentDelete(name);
    if (dialog) {
        buttons->setCurrentIndex(0);
        dialog->done(QDialog::Accepted);
    }
    // Pops only when this screen is the navigator's current page, so a page the user moved to
    // meanwhile is not popped.
    if (screen)
        if (Navigator* navigator = Navigator::of(screen))
            if (navigator->currentPage() == screen)
                navigator->pop();
}
} // namespace

SelectedReadingListDesktopScreen::SelectedReadingListDesktopScreen(QString listName, QWidget* parent)
    : SelectedReadingListDesktopScreen(std::move(listName), false, parent) {}

// The compact grid is one column with row gap 12 and ratio 10/4; the desktop grid is three columns
// with row gap 30 and ratio 10/7.
SelectedReadingListDesktopScreen::SelectedReadingListDesktopScreen(QString listName, bool compact,
                                                                   QWidget* parent)
    : ThemedPage(parent), m_listName(std::move(listName)), m_compact(compact), m_name(new QLabel(this)),
      m_remove(new QLabel(this)), m_content(new QStackedWidget(this)),
      m_spinner(new CustomProgressIndicatorDesktop(false, m_content)),
      m_empty(new CustomReadingListText(m_content)),
      m_grid(new CardGrid(compact ? CardGrid::Look{1, 12, 0, 10.0 / 4.0, 8, 16, 0}
                                  : CardGrid::Look{3, 30, 0, 10.0 / 7.0, 16, 16, 0},
                          m_content)) {
    setObjectName(m_compact ? QStringLiteral("SelectedReadingListComponent")
                            : QStringLiteral("SelectedReadingListDesktopScreen"));
    m_name->setTextFormat(Qt::PlainText);
    // The label shows a cleaned, bounded name, while m_listName stays unchanged for the requests.
    m_name->setText(TextUtils::bounded(TextUtils::cleanText(m_listName), TextUtils::shortTextChars));
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_remove->setText(QStringLiteral("Remove List"));
    m_remove->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->installEventFilter(this);
    auto* spinnerBox = new QWidget(m_content);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    // The spinner is placed 20% of the height down; this spacing is set once here and not redone
    // in windowResized.
    spinnerLayout->addSpacing(px(0.2 * H()));
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    spinnerLayout->addStretch(1);
    // The adding order sets the indexes: 0 spinner, 1 empty text, 2 grid. rebuild's
    // setCurrentIndex(0) relies on the spinner being first.
    m_content->addWidget(spinnerBox);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_grid);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_remove);
    auto* column = new QVBoxLayout(this);
    // The compact screen takes the reading-list bar; the desktop one takes the back-and-theme bar.
    column->addWidget(m_compact ? static_cast<QWidget*>(new ReadingListAppBar(this))
                                : static_cast<QWidget*>(new BackAndThemeAppBar(this)));
    column->addLayout(nameRow);
    column->addWidget(m_content, 1);

    auto* watcher = new FullVisibilityWatcher(this);
    // load runs whenever the watcher reports the screen fully visible, so each such showing
    // fetches favourites and list data again.
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] { load(); });
    windowResized();
}

QCoro::Task<> SelectedReadingListDesktopScreen::load() {
    // self guards this across the awaits; the providers and the name are copied into locals so
    // that the requests do not read members of a destroyed screen.
    QPointer<SelectedReadingListDesktopScreen> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    // Connects only on the first load: later loads find m_lists set and add no duplicate
    // connections.
    if (!m_lists) {
        m_lists = providers->get<ReadingListProvider>();
        m_favourites = providers->get<FavoriteItemProvider>();
        connect(m_lists, &ReadingListProvider::notified, this, &SelectedReadingListDesktopScreen::rebuild);
        connect(m_favourites, &FavoriteItemProvider::notified, this,
                &SelectedReadingListDesktopScreen::rebuild);
    }
    FavoriteItemProvider* favourites = m_favourites;
    ReadingListProvider* lists = m_lists;
    const QString name = m_listName;
    co_await favourites->getFavoriteItemList();
    // Closing the window takes the screens first, then the holders.
    if (!self)
        co_return;
    // The favourites come first, then the list's entries; each await is followed by the self
    // check.
    co_await lists->readingListComponentData(name);
    if (!self)
        co_return;
    // m_loading is cleared only here, so earlier provider notifications still leave the spinner
    // page shown.
    m_loading = false;
    rebuild();
}

bool SelectedReadingListDesktopScreen::showsEmptyText() const {
    return m_content->currentWidget() == m_empty;
}

void SelectedReadingListDesktopScreen::rebuild() {
    // Without m_lists, because load has not run or found no Providers, the spinner page stays.
    if (m_loading || !m_lists) {
        m_content->setCurrentIndex(0);
        return;
    }
    // One cell per book: an entry may name several.
    const std::vector<const Model::TargetSources*> items = m_lists->selectedReadingListItems();
    if (items.empty()) {
        m_content->setCurrentWidget(m_empty);
        return;
    }
    m_content->setCurrentWidget(m_grid);
    // A list whose first entry has no catalogue item shows the empty text in every cell.
    const bool firstHasNoItem = !items.front();
    QList<QWidget*> cells;
    QSet<QString> titles; // the compact list shows each title once
    // Every item gets one slot, even an empty one, so cell i always matches items[i] and
    // tapCell(i) reads the same item.
    for (int i = 0; i < std::ssize(items); ++i) {
        if (firstHasNoItem) {
            cells.append(new CustomReadingListText);
            continue;
        }
        const Model::TargetSources* item = items[std::size_t(i)];
        bool shownAlready = false;
        // In the compact list only the first card of a title shows. Example: titles A, B, A give a
        // card, a card, then an empty cell.
        if (item && m_compact) {
            shownAlready = titles.contains(titleOf(item));
            titles.insert(titleOf(item));
        }
        // A null cell leaves an empty slot in the grid, keeping the indexes aligned.
        if (!item || shownAlready) {
            cells.append(nullptr);
            continue;
        }
        if (m_compact) {
            cells.append(compactCard(item, i));
            continue;
        }
        CollectionCardDesktop::Fields f;
        f.thumbnail = coverOf(item);
        f.bookTitle = titleOf(item);
        f.authorName = ReadingListProvider::authorNameOf(item);
        f.bookId = ReadingListProvider::bookIdOf(item);
        f.bookSize = ReadingListProvider::bookSizeOf(item);
        f.descriptions = ReadingListProvider::bookDescriptionOf(item);
        f.link = ReadingListProvider::linkOf(item);
        f.totalPages = ReadingListProvider::totalPagesOf(item);
        // The heart says whether the book is a favourite (the screen is drawn again when the
        // favourites change).
        f.isFavourite = m_favourites && m_favourites->isItemFavorite(f.bookId);
        auto* card = new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, f);
        // eventFilter reads the "entry" property to call tapCell with this index.
        card->setProperty("entry", i);
        card->installEventFilter(this);
        cells.append(card);
    }
    m_grid->setCells(cells);
}

// The cover and file URLs are set only when non-empty, so empty values leave those optional fields
// unset; the cell index is bound into the tap.
QWidget* SelectedReadingListDesktopScreen::compactCard(const Model::TargetSources* item, int cell) {
    SearchSuggestionsBooks::Fields f;
    f.title = titleOf(item);
    f.author = ReadingListProvider::authorNameOf(item);
    const QString cover = coverOf(item);
    if (!cover.isEmpty())
        f.coverUrl = cover;
    f.sizeMb = ReadingListProvider::bookSizeOf(item);
    f.description = ReadingListProvider::bookDescriptionOf(item);
    const QString link = ReadingListProvider::linkOf(item);
    if (!link.isEmpty())
        f.fileUrl = link;
    f.itemId = ReadingListProvider::bookIdOf(item);
    f.pageCount = ReadingListProvider::totalPagesOf(item);
    f.subject = ReadingListProvider::bookSubjectOf(item);
    // The heart comes from m_favourites, and the screen is redrawn when the favourites notify.
    f.isFavourite = m_favourites && m_favourites->isItemFavorite(f.itemId);
    f.showDownload = true;
    auto* card = new SearchSuggestionsBooks(std::move(f));
    card->setOnTap([this, cell] { tapCell(cell); });
    return card;
}

void SelectedReadingListDesktopScreen::tapCell(int index) {
    if (!m_lists)
        return;
    // The items are read again at tap time; an index out of range or a null entry does nothing.
    const std::vector<const Model::TargetSources*> items = m_lists->selectedReadingListItems();
    const Model::TargetSources* item =
        index >= 0 && index < std::ssize(items) ? items[std::size_t(index)] : nullptr;
    if (!item)
        return;
    CollectionPages::BookPage page;
    page.title = titleOf(item);
    page.author = ReadingListProvider::authorNameOf(item);
    page.thumbnail = coverOf(item);
    page.totalPages = ReadingListProvider::totalPagesOf(item);
    page.subject = ReadingListProvider::bookSubjectOf(item);
    page.size = ReadingListProvider::bookSizeOf(item);
    page.description = ReadingListProvider::bookDescriptionOf(item);
    page.bookId = ReadingListProvider::bookIdOf(item);
    // Only the compact page gets the "article" type and the entry's link.
    if (m_compact) {
        // The compact list opens the compact page, with the entry's document.
        page.publicationType = QStringLiteral("article");
        page.link = ReadingListProvider::linkOf(item);
    }
    if (Navigator* root = Navigator::of(this, true))
        root->push(m_compact ? CollectionPages::compactBookPage(page) : CollectionPages::bookPage(page));
}

void SelectedReadingListDesktopScreen::windowResized() {
    const int side = px(0.03 * W());
    // Margins are 3% of the width at the sides and 2% of the height on top, e.g. 36 and 16 for a
    // 1200x800 window, with none at the bottom.
    layout()->setContentsMargins(side, px(0.02 * H()), side, 0);
    m_name->setFont(AppFonts::outfit(0.025 * H(), m_compact ? QFont::DemiBold : QFont::Medium));
    m_remove->setFont(AppFonts::outfit(0.018 * H(), QFont::DemiBold));
    // The compact cards are as high as the other compact lists' cards, whatever the width.
    if (m_compact)
        m_grid->setFixedCellHeight(px(0.26 * H()));
}

bool SelectedReadingListDesktopScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_remove) {
            showRemovePopup();
            return true;
        }
        // A card tap opens the book page and returns false, so the card itself still receives the
        // release.
        if (watched->property("entry").isValid()) {
            tapCell(watched->property("entry").toInt());
            return false;
        }
    }
    return ThemedPage::eventFilter(watched, event);
}

QDialog* SelectedReadingListDesktopScreen::showRemovePopup() {
    auto* dialog = new QDialog(this); // a window of its own that still finds the holders
    dialog->setObjectName(QStringLiteral("RemoveListDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(400);
    dialog->setMaximumWidth(600);
    // The height limit is half the screen height but at least 200, e.g. 400 at a height of 800 and
    // 200 at a height of 300.
    dialog->setMaximumHeight(std::max(200, int(H() / 2)));
    auto* heading = new QLabel(QStringLiteral("Remove List"), dialog);
    heading->setFont(AppFonts::outfit(24, QFont::DemiBold));
    auto* close = new QLabel(dialog);
    close->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Close, palette().color(QPalette::WindowText), 28));
    close->setCursor(Qt::PointingHandCursor);
    const QString shownName = TextUtils::bounded(m_listName, TextUtils::shortTextChars);
    // The compact and desktop wordings differ; the name here is bounded but not cleaned, unlike
    // the name label's text.
    const QString text = m_compact ? QStringLiteral("Are You sure you want to delete ") + shownName +
                                         QStringLiteral(" reading list?")
                                   : QStringLiteral("Are you sure you want to delete the '") + shownName +
                                         QStringLiteral("' reading list?");
    auto* question = new QLabel(text, dialog);
    // Plain text, so the list name is shown literally.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(AppFonts::outfit(18));
    auto* buttons = new QStackedWidget(dialog);
    auto* pair = new QWidget(buttons);
    auto* cancel = new TapButton(
        Qt::transparent, QColor(Styles::orange), false, QStringLiteral("Cancel"),
        [dialog] { dialog->reject(); }, pair);
    // The dialog and the screen are passed to removeList as QPointers; the provider is looked up
    // now, while the screen is still in the tree.
    QPointer<QDialog> guard(dialog);
    QPointer<QWidget> screen(this);
    ReadingListProvider* lists = Providers::of(this)->get<ReadingListProvider>();
    const QString name = m_listName;
    auto* remove = new TapButton(
        QColor(Styles::orange), QColor(Styles::orange), false, QStringLiteral("Remove"),
        [guard, buttons, screen, lists, name] { removeList(guard, buttons, screen, lists, name); }, pair);
    for (TapButton* b : {cancel, remove})
        b->setFixedSize(160, 48);
    auto* pairLayout = new QHBoxLayout(pair);
    pairLayout->setSpacing(16);
    pairLayout->addStretch(1);
    pairLayout->addWidget(cancel);
    pairLayout->addWidget(remove);
    pairLayout->addStretch(1);
    buttons->addWidget(pair);
    auto* spinner = new QWidget(buttons);
    auto* spinnerLayout = new QHBoxLayout(spinner);
    spinnerLayout->addWidget(new CustomProgressIndicator(spinner), 0, Qt::AlignCenter);
    // Page 0 holds the button pair and page 1 the spinner, matching the indexes removeList
    // switches between.
    buttons->addWidget(spinner);
    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(close);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 24);
    column->addLayout(top);
    column->addWidget(question);
    column->addWidget(buttons);
    // The close icon answers "no".
    struct CloseOnTap : QObject {
        QDialog* dialog;
        // Parented to the dialog, so it is deleted with it.
        explicit CloseOnTap(QDialog* d) : QObject(d), dialog(d) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease)
                dialog->reject();
            // Rejects on a release and returns false, so the close label still receives the event.
            return false;
        }
    };
    close->installEventFilter(new CloseOnTap(dialog));
    // open shows the dialog window-modal and returns at once, so the caller gets the dialog while
    // it is still showing.
    dialog->open();
    return dialog;
}
