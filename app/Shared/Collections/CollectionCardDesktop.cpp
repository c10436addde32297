/*
 * Turns a collection entry into a book tile with a heart button and an action button, each in a
 * two-page stack whose second page is a small spinner. The Layout decides what the buttons do. In
 * Favourites the action opens the book and, in the favourites view, the heart removes the
 * favourite. Bookshelf and Offline cards delete with the action, and the heart adds a favourite
 * except on Offline, where it is hidden. refresh redraws both buttons from the busy flags and the
 * holders' state; it runs after each flag change and on the linked holders' notices.
 */
#include "CollectionCardDesktop.h"

#include "Components/CardIconButton.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/SearchSuggestionCustomProgressIndicator.h"
#include "Components/ShelfGlyphs.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Model/GetFavoriteItemModel.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Shared/Collections/ShelfOpening.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/AppLocalizations.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace {
constexpr QRgb kCollectionCardGrey = 0xFFA3A3AB;

// A CardIconButton with no border, background or padding, so only its icon shows.
QToolButton* iconButton(QWidget* parent) {
    auto* button = new CardIconButton(parent);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    return button;
}

// The favourite record of an add: the item's id as its own and as its target's.
Model::GetFavoriteItemModel favouriteRecord(const CollectionCardDesktop::Fields& f, std::int64_t id) {
    using Json = nlohmann::ordered_json;
    // Wraps a text in the array of {"@value": …} objects used for each property of the record.
    auto values = [](const QString& text) { return Json::array({Json{{"@value", text.toStdString()}}}); };
    Json target{{"o:id", id},
                {"dcterms:title", values(f.bookTitle)},
                {"dcterms:creator", values(f.authorName)},
                {"dcterms:description", values(f.descriptions)},
                {"tamsel:publicationType", values(f.publicationType)},
                {"o-module-access:media", Json{{"original", Json{{"url", f.link.toStdString()}}}}}};
    // The record is built as JSON text and parsed by the model's own parser; the array holds one
    // entry, whose model front() returns.
    return Model::getFavoriteItemModelFromJson(
               Json::array({Json{{"o:id", id}, {"target_sources", Json::array({target})}}}).dump())
        .front();
}

// What the user did with the item goes to the activity records.
void recordActivity(const QPointer<RecommendationProvider>& activity, const QString& bookId,
                    const char* type) {
    qCDebug(lcCollections).noquote() << QStringLiteral("activity ") + QString::fromLatin1(type) +
                                            QStringLiteral(" for item ") + bookId;
    // With the provider gone, only the debug line is written.
    if (activity)
        activity->recordActivity(bookId, QString::fromLatin1(type));
}
} // namespace

// The tile shows the cleaned title and description, while m_fields keeps the raw values for the
// actions.
CollectionCardDesktop::CollectionCardDesktop(Layout layout, Fields fields, QWidget* parent)
    : BookTile({fields.thumbnail, TextUtils::cleanText(fields.bookTitle),
                TextUtils::cleanText(fields.descriptions), fields.authorName, fields.bookSize},
               parent),
      m_layout(layout), m_fields(std::move(fields)), m_heart(iconButton(this)), m_action(iconButton(this)),
      m_heartSlot(new QStackedWidget(this)), m_actionSlot(new QStackedWidget(this)) {
    // Favourites cards ignore taps on the card body (tapCard returns at once), so they keep the
    // arrow cursor.
    setCursor(m_layout == Layout::Favourites ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_heartSlot->addWidget(m_heart);
    // Page 1 of each slot is the spinner; refresh switches to it while that button is busy.
    m_heartSlot->addWidget(new SearchSuggestionCustomProgressIndicator(m_heartSlot));
    m_actionSlot->addWidget(m_action);
    m_actionSlot->addWidget(new SearchSuggestionCustomProgressIndicator(m_actionSlot));
    // Offline cards never show the heart.
    m_heartSlot->setVisible(m_layout != Layout::Offline);
    connect(m_heart, &QToolButton::clicked, this, &CollectionCardDesktop::tapHeart);
    connect(m_action, &QToolButton::clicked, this, &CollectionCardDesktop::tapAction);
    controls()->addWidget(m_heartSlot);
    controls()->addWidget(m_actionSlot);

    // The hearts follow the favourites and the delete controls the bookshelf's deletes, also on a
    // card that its grid keeps when it is drawn again.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<FavoriteItemProvider>();
            m_link->listen<DownloadItemProvider>();
        },
        [this] { refresh(); });
    // Sizes and draws the buttons once before any resize arrives.
    windowResized();
}

void CollectionCardDesktop::refresh() {
    // Outside the bookshelf the stored flag is used as given; on the bookshelf the favourites
    // holder is asked, so the heart follows adds made elsewhere.
    bool favourite = m_fields.isFavourite;
    if (m_layout == Layout::Bookshelf) {
        Providers* providers = Providers::of(this);
        favourite = providers && providers->get<FavoriteItemProvider>()->isItemFavorite(m_fields.bookId);
    }
    // Example: H() of 800 gives a heart of px(20), and its slot is then 24 × 24, since a slot is
    // never smaller than 24.
    const int heart = px(0.025 * H());
    m_heart->setIcon(QIcon(Glyphs::pixmap(Glyphs::Glyph::Heart,
                                          QColor(favourite ? Styles::orange : kCollectionCardGrey), heart)));
    m_heart->setIconSize(QSize(heart, heart));
    m_heartSlot->setFixedSize(std::max(heart, 24), std::max(heart, 24));
    // The bookshelf's heart gives way to the small spinner while its favourite is being added.
    m_heartSlot->setCurrentIndex(m_layout == Layout::Bookshelf && m_favouriteBusy ? 1 : 0);
    // Favourites shows the download glyph at the heart's size; the other layouts show the
    // download-off glyph at a fixed 20.
    const int action = m_layout == Layout::Favourites ? heart : 20;
    m_action->setIcon(QIcon(ShelfGlyphs::pixmap(
        m_layout == Layout::Favourites ? ShelfGlyphs::Glyph::Download : ShelfGlyphs::Glyph::DownloadOff,
        QColor(kCollectionCardGrey), action)));
    m_action->setIconSize(QSize(action, action));
    m_actionSlot->setFixedSize(std::max(action, 24), std::max(action, 24));
    // The action's spinner covers both an open in progress and a delete, whether this card's own
    // or one the holder reports.
    m_actionSlot->setCurrentIndex(actionBusy() ? 1 : 0);
}

bool CollectionCardDesktop::isDeleting() const {
    if (m_deleting)
        return true;
    // The holder's notice at the start of a delete may build the grid again: a new card of that
    // download must not offer the delete once more.
    if (m_layout != Layout::Bookshelf || m_fields.deleteId.isEmpty())
        return false;
    // Only a bookshelf card with a delete id asks the holder, which is queried by that id.
    Providers* providers = Providers::of(this);
    return providers && providers->get<DownloadItemProvider>()->isDeleting(m_fields.deleteId);
}

bool CollectionCardDesktop::actionBusy() const {
    return m_downloading || isDeleting();
}

void CollectionCardDesktop::windowResized() {
    BookTile::windowResized();
    refresh();
}

void CollectionCardDesktop::mouseReleaseEvent(QMouseEvent* event) {
    BookTile::mouseReleaseEvent(event);
    // Only a left-button release inside the card counts as a tap.
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rect().contains(at))
        return;
    // The spinners in place of the controls let clicks through: they are not taps on the card.
    QWidget* hit = childAt(at);
    // Checking each slot and its descendants covers both the button and its spinner page.
    for (const QWidget* slot : {m_heartSlot, m_actionSlot})
        if (hit && (hit == slot || slot->isAncestorOf(hit)))
            return;
    tapCard();
}

void CollectionCardDesktop::tapCard() {
    if (m_layout == Layout::Favourites)
        return;
    // A second tap while a book opens would put a second reader over the first.
    Providers* providers = Providers::of(this);
    // While HomeProvider reports a loader, the tap is dropped.
    if (providers && providers->get<HomeProvider>()->loader())
        return;
    open();
}

// A heart tap during an add is ignored, as is any heart tap on an Offline card.
void CollectionCardDesktop::tapHeart() {
    if (m_layout != Layout::Offline && !m_favouriteBusy)
        heart();
}

// While an open or delete runs, the action does nothing, so this card cannot start a second one.
void CollectionCardDesktop::tapAction() {
    if (actionBusy())
        return;
    if (m_layout == Layout::Favourites)
        open();
    else
        remove();
}

QCoro::Task<> CollectionCardDesktop::open() {
    Providers* providers = Providers::of(this);
    // Without an id there is nothing to open or to record.
    if (m_fields.bookId.isEmpty() || !providers)
        co_return;
    QPointer<CollectionCardDesktop> self(this);
    QPointer<RecommendationProvider> activity(providers->get<RecommendationProvider>());
    BookOpening book;
    book.author = m_fields.authorName;
    book.bookId = m_fields.bookId;
    book.size = m_fields.bookSize;
    // Missing subjects become "unknown" and a missing page count becomes "0", so the opening never
    // carries these two empty.
    book.subject = m_fields.bookSubjects.isEmpty() ? QStringLiteral("unknown") : m_fields.bookSubjects;
    book.title = TextUtils::cleanText(m_fields.bookTitle);
    // Favourites descriptions are passed as stored; the other layouts clean them as the tile does.
    book.description =
        m_layout == Layout::Favourites ? m_fields.descriptions : TextUtils::cleanText(m_fields.descriptions);
    book.publicationType = m_fields.publicationType;
    book.sampleLink = m_fields.sampleLink;
    book.thumbnail = m_fields.thumbnail;
    book.totalPages = m_fields.totalPages.isEmpty() ? QStringLiteral("0") : m_fields.totalPages;
    book.fileLink = m_fields.link;
    const QString bookId = m_fields.bookId;
    // An offline card's document is read from the box file meanwhile: no delete while it opens.
    const bool spins = m_layout == Layout::Favourites || m_layout == Layout::Offline;
    // Only Favourites and Offline cards show the spinner during an open; a bookshelf card opens
    // without one.
    if (spins) {
        m_downloading = true;
        refresh();
    }
    // Awaited, so the spinner stays until ShelfOpening::open returns.
    co_await ShelfOpening::open(this, book, true, m_fields.stored);
    // The card may have been destroyed while the reader opened; then its flags are left alone.
    if (self && spins) {
        m_downloading = false;
        refresh();
    }
    // The activity is recorded after every open, whatever its outcome, using the id and provider
    // copied before the await, so it runs even when the card is gone.
    recordActivity(activity, bookId, "download");
}

QCoro::Task<> CollectionCardDesktop::heart() {
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    QPointer<CollectionCardDesktop> self(this);
    FavoriteItemProvider* favourites = providers->get<FavoriteItemProvider>();
    const QString already =
        AppLocalizations::pick(this, QStringLiteral("Already favourite"), QString::fromUtf8("Déjà favori"));
    // In the favourites view the heart removes the favourite; the three arguments are the
    // no-answer toast, the delete id and the success toast, each picked for the current language.
    if (m_layout == Layout::Favourites && m_fields.isFavouriteView) {
        // The annotation's own id removes it; one added a moment ago has none yet.
        if (favourites->isPending(m_fields.deleteId)) {
            ShowToast::showToast(already);
            co_return;
        }
        co_await favourites->deleteDesktopFavoriteItem(
            AppLocalizations::pick(this, QStringLiteral("Server is not responding"),
                                   QStringLiteral("Le serveur ne répond pas")),
            m_fields.deleteId,
            AppLocalizations::pick(this, QStringLiteral("Marked as Unfavorite"),
                                   QStringLiteral("Retiré des favoris")));
        co_return;
    }
    // A heart on an item that is already a favourite only shows the toast.
    if (favourites->isItemFavorite(m_fields.bookId)) {
        ShowToast::showToast(already);
        co_return;
    }
    bool ok = false;
    // An id that does not parse as a 64-bit integer ends the add without a toast.
    const std::int64_t id = m_fields.bookId.toLongLong(&ok);
    if (!ok)
        co_return;
    // Shown by the holder's notices while the request runs (it adds the record at once).
    m_favouriteBusy = true;
    co_await favourites->addFavourite(id, favouriteRecord(m_fields, id),
                                      FavoriteItemProvider::Activity::Record);
    // The flag is cleared only when the card outlived the wait; refresh then puts the heart back
    // in place of the spinner.
    if (self) {
        m_favouriteBusy = false;
        refresh();
    }
}

QCoro::Task<> CollectionCardDesktop::remove() {
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    QPointer<CollectionCardDesktop> self(this);
    // Set before the request, so refresh shows the spinner and isDeleting blocks a second delete.
    m_deleting = true;
    refresh();
    try {
        // Offline cards delete through HomeProvider::deleteBookFromVorn; the others go to the
        // download holder's method that matches listKind.
        if (m_layout == Layout::Offline) {
            co_await providers->get<HomeProvider>()->deleteBookFromVorn(m_fields.bookId);
        } else {
            DownloadItemProvider* shelf = providers->get<DownloadItemProvider>();
            const QString& kind = m_fields.listKind;
            // An unknown listKind matches no branch: nothing is deleted, and the flag is still
            // cleared below.
            if (kind == QLatin1String("noSearch"))
                co_await shelf->deleteDownloadItem(m_fields.listIndex, m_fields.deleteId);
            else if (kind == QLatin1String("all"))
                co_await shelf->deleteAllBookDownloadItem(m_fields.listIndex, m_fields.deleteId);
            else if (kind == QLatin1String("book"))
                co_await shelf->deleteBookDownloadItem(m_fields.listIndex, m_fields.deleteId);
            else if (kind == QLatin1String("article"))
                co_await shelf->deleteArticleDownloadItem(m_fields.listIndex, m_fields.deleteId);
        }
    } catch (const std::exception& error) {
        // The stored book stays; the card says nothing.
        qCDebug(lcCollections).noquote()
            << QStringLiteral("delete failed: ") + QString::fromUtf8(error.what());
    }
    // Reached after a success or a caught error alike; a destroyed card is not touched.
    if (self) {
        m_deleting = false;
        refresh();
    }
}
