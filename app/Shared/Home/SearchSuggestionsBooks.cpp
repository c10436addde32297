/*
 * Builds the compact catalogue card and runs its four actions: marking or removing a favourite,
 * downloading, opening a shelf book and deleting a download. The constructor stacks the tile over
 * a page with a large spinner. The heart, and the action control when the layout asks for one,
 * each sit in a two-page slot whose second page is a small spinner. Each action sets one busy flag
 * through holdFlag, and refresh maps the four flags onto the pages of those stacks. A release on
 * the card goes to tapCard or to the list's tap, while a release on a slot is dropped.
 */
#include "SearchSuggestionsBooks.h"

#include "Components/BookTile.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/SearchSuggestionCustomProgressIndicator.h"
#include "Components/ShelfGlyphs.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Components/UsageEventUser.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Book/BookOpener.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "Utils/UsageEvents.h"
#include "l10n/CompactHomeTexts.h"
#include "l10n/HomeTexts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Grey of a heart that is not a favourite and of both action glyphs.
const QColor kSuggestionGrey(0xFFA3A3AB);
const QString kSuggestionPlaceholder = QString::fromLatin1(CustomNetworkImage::placeholderAsset);

// An absent cover address and an empty one both fall back to the placeholder asset; for example,
// coverUrl = "" shows the placeholder.
QString coverOf(const SearchSuggestionsBooks::Fields& f) {
    return f.coverUrl && !f.coverUrl->isEmpty() ? *f.coverUrl : kSuggestionPlaceholder;
}

// Only a missing description gets the fixed text; a present one, even an empty one, goes through
// cleanText instead.
QString cleanedDescription(const SearchSuggestionsBooks::Fields& f) {
    return f.description ? TextUtils::cleanText(*f.description) : QStringLiteral("No description");
}
} // namespace

SearchSuggestionsBooks::SearchSuggestionsBooks(Fields fields, QWidget* parent)
    : SizedWidget(parent), m_fields(std::move(fields)), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("SearchSuggestionsBooks"));
    // The tile gets the cleaned title and description but the author and size as stored, and this
    // card always sets compact.
    BookTile::Content content;
    content.cover = coverOf(m_fields);
    content.title = TextUtils::cleanText(m_fields.title);
    content.description = cleanedDescription(m_fields);
    content.author = m_fields.author;
    content.size = m_fields.sizeMb;
    content.compact = true;
    content.card = m_fields.isShelfCard ? BookTile::Content::Card::Shelf : BookTile::Content::Card::List;
    m_tile = new BookTile(content, m_pages);
    m_pages->addWidget(m_tile);
    // Page 1 of m_pages is the large centred spinner that refresh shows while m_isOpening is set;
    // page 0 stays the tile.
    auto* opening = new QWidget(m_pages);
    (new QVBoxLayout(opening))->addWidget(new CustomProgressIndicator(opening), 0, Qt::AlignCenter);
    m_pages->addWidget(opening);

    // In the heart's slot, page 0 is the heart and page 1 the small spinner, and refresh picks the
    // page from m_isHeartBusy. The icon is set only in refresh, so the heart starts without one.
    m_heartSlot = new QStackedWidget(m_tile);
    m_heart = new IconTap(
        QIcon(), 20, [this] { tapHeart(); }, m_heartSlot);
    m_heart->setObjectName(QStringLiteral("heart"));
    m_heartSlot->addWidget(m_heart);
    m_heartSlot->addWidget(new SearchSuggestionCustomProgressIndicator(m_heartSlot));
    m_tile->controls()->addWidget(m_heartSlot);
    // These two need opposite values of isShelfCard, so at most one holds: a shelf card never gets
    // the download control and a list card never gets the delete control. With neither,
    // m_actionSlot and m_action stay null and refresh skips them.
    const bool download = !m_fields.isShelfCard && m_fields.showDownload;
    const bool remove = m_fields.isShelfCard && m_fields.showDelete;
    if (download || remove) {
        m_actionSlot = new QStackedWidget(m_tile);
        m_action = new IconTap(
            QIcon(), 20,
            [this, download] {
                // download is captured by value at construction, so the control's action never
                // changes afterwards.
                if (download)
                    tapDownload();
                else
                    tapDelete();
            },
            m_actionSlot);
        // refresh reads this name back to pick the glyph and the busy flag, so it must stay
        // "download" or "delete".
        m_action->setObjectName(download ? QStringLiteral("download") : QStringLiteral("delete"));
        m_actionSlot->addWidget(m_action);
        m_actionSlot->addWidget(new SearchSuggestionCustomProgressIndicator(m_actionSlot));
        m_tile->controls()->addWidget(m_actionSlot);
    }
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages);
    // Sets all icons and stack pages for the first time; until this call the heart has no icon.
    windowResized();
}

QString SearchSuggestionsBooks::shownCover() const {
    return coverOf(m_fields);
}

void SearchSuggestionsBooks::setFavourite(bool favourite) {
    m_fields.isFavourite = favourite;
    refresh();
}

void SearchSuggestionsBooks::windowResized() {
    refresh();
}

// Applies the current state: the heart's colour from isFavourite and the pages of the three stacks
// from the busy flags. It runs after every flag change and on resize; the icon and slot sizes are
// fixed and do not scale with the window.
void SearchSuggestionsBooks::refresh() {
    const int icon = 20;
    const int slot = 30; // the small spinner's size
    m_heart->setIcon(
        Glyphs::icon(Glyphs::Glyph::Heart, m_fields.isFavourite ? QColor(Styles::orange) : kSuggestionGrey));
    m_heart->setIconSide(icon);
    m_heartSlot->setFixedSize(slot, slot);
    m_heartSlot->setCurrentIndex(m_isHeartBusy ? 1 : 0);
    if (m_actionSlot) {
        // A delete control shows the DownloadOff glyph and follows m_isDeleting; a download
        // control follows m_isDownloading.
        const bool download = m_action->objectName() == QLatin1String("download");
        m_action->setIcon(QIcon(
            ShelfGlyphs::pixmap(download ? ShelfGlyphs::Glyph::Download : ShelfGlyphs::Glyph::DownloadOff,
                                kSuggestionGrey, icon)));
        m_action->setIconSide(icon);
        m_actionSlot->setFixedSize(slot, slot);
        m_actionSlot->setCurrentIndex((download ? m_isDownloading : m_isDeleting) ? 1 : 0);
    }
    m_pages->setCurrentIndex(m_isOpening ? 1 : 0);
}

void SearchSuggestionsBooks::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so it sees every release, including the ones ignored below.
    SizedWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // A press dragged off the card before its release, or any button other than the left one, does
    // nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(at))
        return;
    // A control's slot belongs to the control, also while its spinner stands in for it: that tap
    // neither runs the action again nor opens the book.
    if (QWidget* hit = childAt(at))
        for (QWidget* slot : {static_cast<QWidget*>(m_heartSlot), static_cast<QWidget*>(m_actionSlot)})
            if (slot && (slot == hit || slot->isAncestorOf(hit)))
                return;
    // A shelf card opens itself; a list card only calls what the list set, and without that the
    // tap is ignored.
    if (m_fields.isShelfCard)
        tapCard();
    else if (m_onTap)
        m_onTap();
}

// The return type is deduced, so this definition must come before the coroutines below that call
// it. The guard lives in each coroutine's frame as done, so in tapDelete m_isDeleting stays true
// across the awaited deletes. It drops back with one refresh when the coroutine ends, by any
// co_return. Because the guard holds a QPointer, a card deleted during an await is left alone.
auto SearchSuggestionsBooks::holdFlag(bool SearchSuggestionsBooks::*flag) {
    this->*flag = true;
    refresh();
    return qScopeGuard([self = QPointer<SearchSuggestionsBooks>(this), flag] {
        if (self) {
            self.data()->*flag = false;
            self->refresh();
        }
    });
}

// Gathers what the reader needs, with defaults for missing fields: subject "unknown", total pages
// "0" and an empty file link. The thumbnail uses the placeholder only when coverUrl is absent.
BookOpening SearchSuggestionsBooks::opening() const {
    BookOpening book;
    book.author = m_fields.author;
    book.bookId = m_fields.itemId;
    book.size = m_fields.sizeMb;
    book.subject = m_fields.subject.value_or(QStringLiteral("unknown"));
    book.title = TextUtils::cleanText(m_fields.title);
    book.description = cleanedDescription(m_fields);
    book.publicationType = m_fields.itemType;
    book.sampleLink = m_fields.sampleUrl;
    book.thumbnail = m_fields.coverUrl.value_or(kSuggestionPlaceholder);
    book.totalPages = m_fields.pageCount.value_or(QStringLiteral("0"));
    book.fileLink = m_fields.fileUrl.value_or(QString());
    return book;
}

// The download spinner stays on for the whole call, including the early return. A card without a
// file address only shows a toast and opens nothing. The usage event is sent, only when a user is
// found, before the book opens.
QCoro::Task<> SearchSuggestionsBooks::tapDownload() {
    const auto done = holdFlag(&SearchSuggestionsBooks::m_isDownloading);
    if (!m_fields.fileUrl) {
        ShowToast::showToast(QString::fromLatin1(CompactHomeTexts::noResponseFromServer));
        co_return;
    }
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logBookEvent(QStringLiteral("tdl_download"),
                                  {{QStringLiteral("userID"), user->id},
                                   {QStringLiteral("title_name"), TextUtils::cleanText(m_fields.title)},
                                   {QStringLiteral("title_author"), m_fields.author},
                                   {QStringLiteral("USER_ID_2"), user->hash}},
                                  user->id);
    auto reading = BookOpener::open(this, opening(), false);
    co_await std::move(reading);
}

// A list card shows the heart spinner for the whole action: a favourites list removes the item,
// and any other list adds it through markFavourite. Without providers nothing happens and no
// spinner shows.
QCoro::Task<> SearchSuggestionsBooks::tapHeart() {
    if (m_fields.isShelfCard) {
        // The shelf's heart marks only; it shows no spinner.
        auto marking = markFavourite();
        co_await std::move(marking);
        co_return;
    }
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    const auto done = holdFlag(&SearchSuggestionsBooks::m_isHeartBusy);
    if (m_fields.isFavouriteList) {
        auto removing = providers->get<FavoriteItemProvider>()->deleteFavoriteItem(
            CompactHomeTexts::serverNotResponding.text(this), m_fields.itemId,
            CompactHomeTexts::markedUnfavorite.text(this));
        co_await std::move(removing);
        co_return;
    }
    auto marking = markFavourite();
    co_await std::move(marking);
}

// An item that is not a favourite yet is logged at the tap and added (the record holds what the
// card shows).
QCoro::Task<> SearchSuggestionsBooks::markFavourite() {
    // Without providers it returns at once; an item that is already a favourite gets only a toast.
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    QPointer<FavoriteItemProvider> favourites = providers->get<FavoriteItemProvider>();
    if (favourites->isItemFavorite(m_fields.itemId)) {
        ShowToast::showToast(HomeTexts::alreadyFavourite.text(this));
        co_return;
    }
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logBookEvent(QStringLiteral("tdl_favorite"),
                                  {{QStringLiteral("title_name"), TextUtils::cleanText(m_fields.title)},
                                   {QStringLiteral("title_author"), m_fields.author},
                                   {QStringLiteral("USER_ID_2"), user->hash}},
                                  user->id);
    // The event is already logged when an item id that is not a number stops the add here; for
    // example, itemId "abc" logs tdl_favorite but adds nothing.
    const std::optional<qint64> id = FavoriteRecords::itemNumber(m_fields.itemId);
    if (!id)
        co_return;
    // The record is built from the card's own fields, with an empty string for a missing
    // description or file address.
    auto adding = favourites->addFavourite(
        *id,
        FavoriteRecords::forCatalogueCard({m_fields.itemId, m_fields.title, m_fields.author,
                                           m_fields.description.value_or(QString()), m_fields.itemType,
                                           m_fields.fileUrl.value_or(QString())}),
        FavoriteItemProvider::Activity::None);
    co_await std::move(adding);
}

// Only shelf cards open here. The large spinner page covers the tile until the opening returns or
// the toast for a missing file address has been shown.
QCoro::Task<> SearchSuggestionsBooks::tapCard() {
    if (!m_fields.isShelfCard)
        co_return;
    const auto done = holdFlag(&SearchSuggestionsBooks::m_isOpening);
    if (!m_fields.fileUrl) {
        ShowToast::showToast(QString::fromLatin1(CompactHomeTexts::noResponseFromServer));
        co_return;
    }
    auto reading = BookOpener::open(this, opening(), false);
    co_await std::move(reading);
}

// Deletes the shelf entry with the method that matches listKind, then removes the stored copy of
// the item. A missing shelfIndex is passed as -1 and a missing downloadId as an empty string. An
// unknown or missing listKind deletes no shelf entry but still goes on to the stored copy.
QCoro::Task<> SearchSuggestionsBooks::tapDelete() {
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    // home is a QPointer because it is checked again after the awaited shelf delete; shelf is used
    // only before any await.
    QPointer<HomeProvider> home = providers->get<HomeProvider>();
    DownloadItemProvider* shelf = providers->get<DownloadItemProvider>();
    const auto done = holdFlag(&SearchSuggestionsBooks::m_isDeleting);
    const int index = m_fields.shelfIndex.value_or(-1);
    const QString downloadId = m_fields.downloadId.value_or(QString());
    const QString kind = m_fields.listKind.value_or(QString());
    const QString itemId = m_fields.itemId;
    if (kind == QLatin1String("noSearch")) {
        auto deleting = shelf->deleteDownloadItem(index, downloadId);
        co_await std::move(deleting);
    } else if (kind == QLatin1String("all")) {
        auto deleting = shelf->deleteAllBookDownloadItem(index, downloadId);
        co_await std::move(deleting);
    } else if (kind == QLatin1String("book")) {
        auto deleting = shelf->deleteBookDownloadItem(index, downloadId);
        co_await std::move(deleting);
    } else if (kind == QLatin1String("article")) {
        auto deleting = shelf->deleteArticleDownloadItem(index, downloadId);
        co_await std::move(deleting);
    }
    // The offline copy of this very item goes too, found by its catalogue id.
    if (!home || itemId.isEmpty())
        co_return;
    // A failure to remove the stored copy is only logged, so the task still ends normally and the
    // guard drops the spinner.
    try {
        auto removing = home->deleteBookFromVorn(itemId);
        co_await std::move(removing);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("stored copy not deleted: ") + QString::fromUtf8(error.what());
    }
}
