/*
 * Shows the reader's downloads in a stacked widget that switches between a centred message, the
 * card grid and the empty bookshelf panel. The providers are looked up on the first show, and
 * after that the home and download providers' notifications, a language change and a submitted
 * search each call rebuild. rebuild reads the search field's text and the home provider's
 * bookshelf choice. With text, it picks the book, article or all search list and fills each card
 * from the provider's per-index search getters. Without text, it filters downloadItems by
 * publication type. The grid's cells are replaced only when the card fields differ from the last
 * build.
 */
#include "BookShelfScreenDesktop.h"

#include "BookShelfComponentDesktop.h"
#include "Components/AppFonts.h"
#include "Components/CardGrid.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "DesktopBookShelfCustomButtons.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "l10n/AppLocalizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Turns the entry's optional resource into a pointer, or null when there is none, so callers test
// a single pointer.
const Model::FullResource* itemOf(const Model::DownloadDataModel& entry) {
    return entry.oResource ? &*entry.oResource : nullptr;
}

// An absent value and an empty string both give the fallback; for example, "" with "Unknown" gives
// "Unknown".
QString valueOr(const std::optional<std::string>& value, const QString& fallback) {
    return value && !value->empty() ? QString::fromStdString(*value) : fallback;
}

// The list view's cover: the large thumbnail of an item that is not an article and has a
// medium one too; the placeholder otherwise.
QString listCover(const Model::OResource* item) {
    // Each step falls back to nullopt when the level above is missing, so the test below sees one
    // optional per level.
    const auto& links = item ? item->oModuleAccessLinks : std::nullopt;
    const auto& set = links ? links->oThumbnailUrls : std::nullopt;
    // A missing item or a missing type counts as "article", which always gets the placeholder.
    const std::string type = item ? item->publicationType().value_or("article") : "article";
    // Needs a non-empty medium entry, a present large entry and a type other than "article"; only
    // then is the large URL used.
    if (set && set->medium && !set->medium->empty() && set->large && type != "article")
        return QString::fromStdString(*set->large);
    return QStringLiteral("assets/images/article.png");
}
} // namespace

// The stack holds three pages in this order: message, grid, empty panel. m_shown starts as
// EmptyPanel, and m_drawer stays null until near the end of the constructor.
BookShelfScreenDesktop::BookShelfScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_content(new QStackedWidget(this)), m_message(new QLabel(m_content)),
      m_grid(new CardGrid({}, m_content)), m_empty(new BookShelfComponentDesktop(false, m_content)),
      m_drawer(nullptr) {
    setObjectName(QStringLiteral("BookShelfScreenDesktop"));
    AppBarDesktop::Options options;
    options.title = QStringLiteral("Bookshelf");
    options.hintText = QStringLiteral("Search in the Bookshelf (Title, Author, ISBN)");
    options.isSearch = true;
    options.isFilter = true;
    options.isLogout = false;
    options.isBookshelfFilter = true;
    options.onSubmitted = [this](const QString& text) { submitSearch(text); };
    // The lambda reads m_drawer only when the link is used, which is after the constructor has set
    // it.
    options.onReadingLists = [this] { m_drawer->open(); };
    m_header = new AppBarDesktop(options, this);
    m_filter = m_header->bookshelfFilter();
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    // The order of the stacked pages does not matter here, because rebuild always switches by
    // widget, never by index.
    m_content->addWidget(m_message);
    m_content->addWidget(m_grid);
    m_content->addWidget(m_empty);
    auto* column = new QVBoxLayout(this);
    // With stretches of 2 and 6 the header gets a quarter of the height and the content three
    // quarters, when both can grow.
    column->addWidget(m_header, 2);
    column->addWidget(m_content, 6);
    m_drawer = new CustomReadingListDesktopDrawer(this);
    // Applies the margins and font for the current window size once; later sizes arrive through
    // the windowResized override.
    windowResized();
}

void BookShelfScreenDesktop::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    // attach runs on every show but returns at once after a successful first run, because m_home
    // is then set.
    attach();
}

void BookShelfScreenDesktop::attach() {
    if (m_home)
        return;
    Providers* providers = Providers::of(this);
    // When no providers are found, the page stays unattached and the next show tries again.
    if (!providers)
        return;
    m_home = providers->get<HomeProvider>();
    m_shelf = providers->get<DownloadItemProvider>();
    m_favourites = providers->get<FavoriteItemProvider>();
    // Both notifications lead to a full rebuild.
    connect(m_home, &HomeProvider::notified, this, &BookShelfScreenDesktop::rebuild);
    connect(m_shelf, &DownloadItemProvider::notified, this, &BookShelfScreenDesktop::rebuild);
    rebuild();
}

void BookShelfScreenDesktop::windowResized() {
    // The header spans the page as on the home tab; its cells keep their own margins.
    const int side = px(0.03 * W());
    // layout() is the column set in the constructor; its zero margins let the header reach both
    // edges while only the stacked content is inset.
    layout()->setContentsMargins(0, 0, 0, 0);
    m_content->setContentsMargins(side, 0, side, 0);
    // The message font is 2 % of the window height.
    m_message->setFont(AppFonts::outfit(0.02 * H()));
}

void BookShelfScreenDesktop::submitSearch(const QString& text) {
    // Empty text, or a page not yet attached, does nothing; otherwise rebuild sees the field's
    // text and takes the search view.
    if (text.isEmpty() || !m_shelf)
        return;
    m_shelf->searchInBookShelf(text);
    rebuild();
}

BookShelfScreenDesktop::Content BookShelfScreenDesktop::content() const {
    return m_shown;
}

QString BookShelfScreenDesktop::message() const {
    // Empty whenever the shown page is anything but the message.
    return m_shown == Content::Message ? m_message->text() : QString();
}

void BookShelfScreenDesktop::changeEvent(QEvent* event) {
    ThemedPage::changeEvent(event);
    // Rebuilds so the messages are picked in the new language; only once the page is attached.
    if (event->type() == QEvent::LanguageChange && m_home)
        rebuild();
}

void BookShelfScreenDesktop::rebuild() {
    // Nothing to draw before attach has found the download provider.
    if (!m_shelf)
        return;
    // "book" and "article" select those lists; any other value reads the all lists when searching,
    // and is compared with "all" when browsing.
    const QString kind = m_home->currentBookshelfChoice();
    // The view follows the field's current text, not the text that was last submitted.
    const bool searching = !m_header->searchField()->text().isEmpty();
    // Sets the text, switches to the message page and records it; because it returns void, "return
    // say(...)" ends rebuild.
    auto say = [this](const char* english, const char* french) {
        m_message->setText(
            AppLocalizations::pick(this, QString::fromUtf8(english), QString::fromUtf8(french)));
        m_content->setCurrentWidget(m_message);
        m_shown = Content::Message;
    };
    if (searching) {
        // The all list is checked first, so an empty overall result says "No data found" whatever
        // the filter.
        if (!m_shelf->searchAllItems || m_shelf->searchAllItems->empty())
            return say("No data found", "Aucune donnée disponible");
        if (kind == QLatin1String("book") && m_shelf->searchBookItems->empty())
            return say("No book found", "Aucun livre trouvé");
        if (kind == QLatin1String("article") && m_shelf->searchArticleItems->empty())
            return say("No article found", "Aucun article trouvé");
    } else if (m_shelf->downloadItems.empty()) {
        // Leaves m_cardFields as it was, so returning to the same downloads later does not rebuild
        // the cards.
        m_content->setCurrentWidget(m_empty);
        m_shown = Content::EmptyPanel;
        return;
    }

    QList<CollectionCardDesktop::Fields> shown;
    DownloadItemProvider* s = m_shelf;
    if (searching) {
        // The same kind test selects the getters below, so index i addresses the same list in both
        // places.
        const auto& list = kind == QLatin1String("book")      ? *s->searchBookItems
                           : kind == QLatin1String("article") ? *s->searchArticleItems
                                                              : *s->searchAllItems;
        for (int i = 0; i < int(list.size()); ++i) {
            // The resource is read only for the subject and the type; the other fields come from
            // the provider.
            const Model::FullResource* item = itemOf(list[std::size_t(i)]);
            CollectionCardDesktop::Fields f;
            if (kind == QLatin1String("book")) {
                f.thumbnail = s->searchBookBooksThumbNail(i);
                f.bookTitle = s->searchBookBookTitle(i);
                f.authorName = s->searchBookAuthorName(i);
                f.bookSize = s->searchBookBookSize(i);
                f.link = s->searchBookLink(i);
                f.totalPages = s->searchBookTotalPages(i);
                f.bookId = s->searchBookBookId(i);
                f.descriptions = s->searchBookBookDescription(i);
                f.deleteId = s->searchDeleteBookBookId(i);
            } else if (kind == QLatin1String("article")) {
                f.thumbnail = s->searchArticleBooksThumbNail(i);
                f.bookTitle = s->searchArticleBookTitle(i);
                f.authorName = s->searchArticleAuthorName(i);
                f.bookSize = s->searchArticleBookSize(i);
                f.link = s->searchArticleLink(i);
                f.totalPages = s->searchArticleTotalPages(i);
                f.bookId = s->searchArticleBookId(i);
                f.descriptions = s->searchArticleBookDescription(i);
                f.deleteId = s->searchDeleteArticleBookId(i);
            } else {
                f.thumbnail = s->searchAllBooksThumbNail(i);
                f.bookTitle = s->searchAllBookTitle(i);
                f.authorName = s->searchAllAuthorName(i);
                f.bookSize = s->searchAllBookSize(i);
                f.link = s->searchAllLink(i);
                f.totalPages = s->searchAllTotalPages(i);
                f.bookId = s->searchAllBookId(i);
                f.descriptions = s->searchAllBookDescription(i);
                f.deleteId = s->searchDeleteAllBookId(i);
            }
            // The subject defaults to "Science" and the type to "article" when missing or empty.
            f.bookSubjects = valueOr(item ? Model::firstValue(item->dctermsSubject) : std::nullopt,
                                     QStringLiteral("Science"));
            f.publicationType =
                valueOr(item ? item->publicationType() : std::nullopt, QStringLiteral("article"));
            // Tells the card which provider list it came from and its index there.
            f.listKind = kind;
            f.listIndex = i;
            shown.append(f);
        }
        m_shown = Content::SearchGrid;
    } else {
        for (int i = 0; i < int(s->downloadItems.size()); ++i) {
            const Model::DownloadDataModel& entry = s->downloadItems[std::size_t(i)];
            const Model::OResource* item = entry.oResource ? &*entry.oResource : nullptr;
            const auto type = item ? item->publicationType() : std::nullopt;
            // A skipped entry keeps its index: when entry 0 has no type, the first card gets
            // listIndex 1, which still matches downloadItems and the provider getters.
            if (!type || type->empty())
                continue; // an entry without a type passes no filter
            // Case-insensitive substring test on the type: "Book" becomes "book" and matches the
            // kind "book"; the kind itself is not lowered.
            if (kind != QLatin1String("all") && !QString::fromStdString(*type).toLower().contains(kind))
                continue;
            CollectionCardDesktop::Fields f;
            f.thumbnail = listCover(item);
            // item cannot be null here, since a type was found on it.
            f.bookTitle = valueOr(Model::firstValue(item->dctermsTitle), QStringLiteral("Unknown"));
            f.authorName = valueOr(Model::firstValue(item->dctermsCreator), QStringLiteral("Unknown"));
            f.bookSize = s->getBookSize(i);
            f.link = s->getLink(i);
            // Without an oId the id falls back to "1".
            f.bookId = item->oId ? QString::number(*item->oId) : QStringLiteral("1");
            f.publicationType = QString::fromStdString(*type);
            f.descriptions = s->getBookDescription(i);
            // Marks cards of the browse view, as opposed to a search list.
            f.listKind = QStringLiteral("noSearch");
            f.listIndex = i;
            f.deleteId = s->getDeleteBookId(i);
            shown.append(f);
        }
        m_shown = Content::ListGrid;
    }
    // The grid is shown before the comparison, so a page that was on the message or empty panel
    // switches back even when the cards stay.
    m_content->setCurrentWidget(m_grid);
    // The cards stay when what they show is unchanged (a favourite's notice, a book opening): a
    // heart's colour follows by itself, and a card keeps what it is busy with.
    if (shown == m_cardFields)
        return;
    // The stored fields are replaced together with the cells, so the next comparison is made
    // against what the grid now holds.
    m_cardFields = shown;
    QList<QWidget*> cells;
    for (const CollectionCardDesktop::Fields& f : std::as_const(shown))
        cells.append(new CollectionCardDesktop(CollectionCardDesktop::Layout::Bookshelf, f));
    m_grid->setCells(cells);
}
