/*
 * Runs the Favorites tab: a stack holds a spinner box at index 0, a message, the card grid and the
 * empty panel. attach looks up the providers once and connects the home, favourites and catalogue
 * search notifications to rebuild. reload is a coroutine that shows the spinner while it fetches
 * the favourite list, then draws again; it starts when the content first becomes fully visible.
 * rebuild shows the filtered lists while the search field has text, and otherwise the full list
 * filtered by kind. It replaces the grid only when a key of view, choice and record ids changes.
 * Each card carries its index, so a mouse release on it opens that record's book page and records
 * a search activity.
 */
#include "FavouriteScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CardGrid.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "DesktopFavouriteCustomButtons.h"
#include "FavouriteComponentDesktop.h"
#include "Providers/EntryFields.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/CollectionPages.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "Shared/Navigator.h"
#include "Utils/Logging.h"
#include "l10n/AppLocalizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Record = Model::GetFavoriteItemModel;

namespace {
// The first target source, or null when the list is missing or empty.
const Model::TargetSources* targetOf(const Record& record) {
    return record.targetSources && !record.targetSources->empty() ? &record.targetSources->front() : nullptr;
}

QString value(const std::optional<std::string>& v, const QString& fallback) {
    return EntryFields::text(v, fallback);
}

// Falls back to the placeholder when the target, its links, the thumbnail set or the large entry
// is absent.
QString largeCover(const Model::TargetSources* t) {
    const auto& links = t ? t->oModuleAccessLinks : std::nullopt;
    const auto& set = links ? links->oThumbnailUrls : std::nullopt;
    return value(set ? set->large : std::nullopt, QStringLiteral("assets/images/article.png"));
}

QString kindText(const Record& record) {
    // Lower-cased type, or an empty string when there is none.
    return EntryFields::publicationType(targetOf(record)).value_or(QString()).toLower();
}

// The fields every favourites card shares: the catalogue item is the book; the annotation only
// removes it.
CollectionCardDesktop::Fields cardFields(const Record& record) {
    const Model::TargetSources* t = targetOf(record);
    CollectionCardDesktop::Fields f;
    f.bookTitle = value(t ? Model::firstValue(t->dctermsTitle) : std::nullopt, QStringLiteral("Unknown"));
    f.authorName = value(t ? Model::firstValue(t->dctermsCreator) : std::nullopt, QStringLiteral("Unknown"));
    f.link = value(EntryFields::documentLink(t), QString());
    // The page count defaults to "1".
    f.totalPages = value(t ? Model::firstValue(t->biboNumPages) : std::nullopt, QStringLiteral("1"));
    f.bookSubjects =
        value(t ? Model::firstValue(t->dctermsSubject) : std::nullopt, QStringLiteral("Science"));
    f.descriptions =
        value(t ? Model::firstValue(t->dctermsDescription) : std::nullopt, QStringLiteral("No description"));
    f.bookId = EntryFields::id(t, QString());
    // deleteId names the favourite record itself (0 without an id), while bookId names the
    // catalogue item.
    f.deleteId = QString::number(record.oId.value_or(0));
    f.isFavourite = true;
    f.isFavouriteView = true;
    return f;
}
} // namespace

FavouriteScreenDesktop::FavouriteScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_content(new QStackedWidget(this)),
      m_spinner(new CustomProgressIndicatorDesktop(false, m_content)), m_message(new QLabel(m_content)),
      m_grid(new CardGrid({3, 30, 0, 10.0 / 7.0, 16, 16, 14}, m_content)),
      m_empty(new FavouriteComponentDesktop(m_content)), m_drawer(nullptr) {
    setObjectName(QStringLiteral("FavouriteScreenDesktop"));
    AppBarDesktop::Options options;
    // The title is picked for the current language here, and again in changeEvent.
    options.title = AppLocalizations::pick(this, QStringLiteral("Favorites"), QStringLiteral("Favoris"));
    options.hintText = QStringLiteral("Search in Favorites (Title, Author, ISBN)");
    options.isSearch = true;
    options.isFilter = true;
    options.isLogout = false;
    options.isFavouriteFilter = true;
    options.onSubmitted = [this](const QString& text) { submitSearch(text); };
    // m_drawer is read only when the link is used, after the constructor has created it.
    options.onReadingLists = [this] { m_drawer->open(); };
    m_header = new AppBarDesktop(options, this);
    m_filter = m_header->favouriteFilter();
    m_grid->verticalScrollBar()->setStyleSheet(Styles::orangeScrollBar());
    // Top-aligned; windowResized pushes the text down with a top margin.
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setTextFormat(Qt::PlainText);
    // The spinner sits centred in its own box; that box is stack index 0, which rebuild shows for
    // Spinner.
    auto* spinnerBox = new QWidget(m_content);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_content->addWidget(spinnerBox);
    m_content->addWidget(m_message);
    m_content->addWidget(m_grid);
    m_content->addWidget(m_empty);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_header, 2);
    column->addWidget(m_content, 6);
    m_drawer = new CustomReadingListDesktopDrawer(this);
    auto* watcher = new FullVisibilityWatcher(m_content);
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] {
        // Online after an offline start, the tab's reload rule starts the application again.
        if (attach() && !TabRootReload::needsReload(this))
            reload();
    });
    windowResized();
}

bool FavouriteScreenDesktop::attach() {
    // True once the favourites provider is held. Without providers it returns false, so the next
    // call tries again.
    if (m_favourites)
        return true;
    Providers* providers = Providers::of(this);
    if (!providers)
        return false;
    m_home = providers->get<HomeProvider>();
    m_favourites = providers->get<FavoriteItemProvider>();
    connect(m_home, &HomeProvider::notified, this, &FavouriteScreenDesktop::rebuild);
    connect(m_favourites, &FavoriteItemProvider::notified, this, &FavouriteScreenDesktop::rebuild);
    // The catalogue search draws the page again too: typed text then shows the search view.
    connect(providers->get<SearchItemProvider>(), &SearchItemProvider::notified, this,
            &FavouriteScreenDesktop::rebuild);
    return true;
}

QCoro::Task<> FavouriteScreenDesktop::reload() {
    if (!attach())
        co_return;
    // The page can be deleted while the fetch is awaited; the QPointer is then null and nothing
    // after the await touches members.
    QPointer<FavouriteScreenDesktop> self(this);
    // While this is set, rebuild shows only the spinner.
    m_isLoading = true;
    rebuild();
    // The raw pointer is taken before the await, so the call does not go through the QPointer.
    FavoriteItemProvider* favourites = m_favourites;
    co_await favourites->getFavoriteItemList();
    if (!self)
        co_return;
    m_isLoading = false;
    rebuild();
}

void FavouriteScreenDesktop::windowResized() {
    // The header and the content span the page; the header's cells keep their own margins and
    // the grids their padding of 14 on each side.
    layout()->setContentsMargins(0, 0, 0, 0);
    m_message->setFont(AppFonts::outfit(0.02 * H()));
    // Top margin of 20 % of the window height: 900 gives 180 before px.
    m_message->setContentsMargins(0, px(0.2 * H()), 0, 0);
}

void FavouriteScreenDesktop::submitSearch(const QString& text) {
    if (!attach())
        return;
    if (!text.isEmpty())
        m_favourites->searchInFavorites(text);
    else
        m_favourites->clearFilteredFavorites();
    // The rebuild is queued on the event loop instead of being called now.
    QTimer::singleShot(0, this, &FavouriteScreenDesktop::rebuild);
}

QString FavouriteScreenDesktop::message() const {
    return m_shown == Content::Message ? m_message->text() : QString();
}

void FavouriteScreenDesktop::changeEvent(QEvent* event) {
    ThemedPage::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The title is set once in the constructor, so it is picked again for the new language.
    m_header->titleLabel()->setText(
        AppLocalizations::pick(this, QStringLiteral("Favorites"), QStringLiteral("Favoris")));
    if (m_home)
        rebuild();
}

void FavouriteScreenDesktop::rebuild() {
    // Records the page and switches to it, keeping m_shown and the stack in step.
    auto show = [this](Content content, QWidget* widget) {
        m_shown = content;
        m_content->setCurrentWidget(widget);
    };
    if (m_isLoading || !m_favourites)
        return show(Content::Spinner, m_content->widget(0));
    const QString choice = m_home->currentFavChoice();
    const bool searching = !m_header->searchField()->text().isEmpty();
    auto say = [this, &show](const char* english, const char* french) {
        m_message->setText(
            AppLocalizations::pick(this, QString::fromUtf8(english), QString::fromUtf8(french)));
        show(Content::Message, m_message);
    };
    FavoriteItemProvider* f = m_favourites;
    std::vector<Record> records;
    QList<QWidget*> cells;
    if (searching) {
        // While the provider's loader reports work, a search shows the spinner instead of results.
        if (f->loader())
            return show(Content::Spinner, m_content->widget(0));
        if (f->filteredAllFavorites.empty())
            return say("No data found", "Aucune donnée disponible");
        if (choice == QLatin1String("book") && f->filteredBookFavorites.empty())
            return say("No book found", "Aucun livre trouvé");
        if (choice == QLatin1String("article") && f->filteredArticleFavorites.empty())
            return say("No article found", "Aucun article trouvé");
        const bool books = choice == QLatin1String("book");
        // Copies the chosen filtered list; the same choice selects the size getter below, so index
        // i matches.
        records = books                                ? f->filteredBookFavorites
                  : choice == QLatin1String("article") ? f->filteredArticleFavorites
                                                       : f->filteredAllFavorites;
        for (int i = 0; i < int(records.size()); ++i) {
            CollectionCardDesktop::Fields fields = cardFields(records[std::size_t(i)]);
            fields.thumbnail = largeCover(targetOf(records[std::size_t(i)]));
            fields.bookSize = books                                ? f->searchBookBookSize(i)
                              : choice == QLatin1String("article") ? f->searchArticleBookSize(i)
                                                                   : f->searchAllBookSize(i);
            fields.publicationType =
                EntryFields::publicationType(targetOf(records[std::size_t(i)]))
                    .value_or(books ? QStringLiteral("book") : QStringLiteral("article"));
            fields.listKind = choice;
            fields.listIndex = i;
            cells.append(new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, fields));
        }
        m_shown = Content::SearchGrid;
    } else if (!f->_favoriteItemList.empty()) {
        for (int i = 0; i < int(f->_favoriteItemList.size()); ++i) {
            const Record& record = f->_favoriteItemList[std::size_t(i)];
            const QString kind = kindText(record);
            // Substring test on the lower-cased type; with any choice but "all", a record without
            // a type fails the test and is skipped.
            if (choice != QLatin1String("all") && !kind.contains(choice))
                continue;
            CollectionCardDesktop::Fields fields = cardFields(record);
            const bool article =
                (kind.isEmpty() ? QStringLiteral("article") : kind) == QLatin1String("article");
            fields.thumbnail =
                article ? QStringLiteral("assets/images/article.png") : largeCover(targetOf(record));
            // i is the index in the full list, not the card's position, since filtered records
            // leave gaps.
            fields.bookSize = f->getBookSize(i);
            fields.publicationType =
                EntryFields::publicationType(targetOf(record)).value_or(QStringLiteral("article"));
            fields.listKind = QStringLiteral("noSearch");
            fields.listIndex = i;
            // Holds only the shown records, in card order, so a card's position also indexes
            // m_cellRecords.
            records.push_back(record);
            cells.append(new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, fields));
        }
        m_shown = Content::BrowseGrid;
    } else {
        return show(Content::EmptyPanel, m_empty);
    }
    // Built again only when what it shows has changed (a heart's colour follows by itself).
    QString key = QString::number(int(m_shown)) + choice;
    for (const Record& r : records)
        key += QLatin1Char('|') + QString::number(r.oId.value_or(0));
    // Switches to the grid even when the cards stay, in case a message or the spinner was showing.
    m_content->setCurrentWidget(m_grid);
    if (key == m_gridKey) {
        // Nothing changed: the fresh cards are deleted and the existing ones, with their state,
        // stay.
        qDeleteAll(cells);
        return;
    }
    m_gridKey = key;
    // Replaced only together with the grid, so a card's index always points at its own record.
    m_cellRecords = std::move(records);
    for (int i = 0; i < cells.size(); ++i) {
        // The "cell" property gives eventFilter the card's index; this page filters each card's
        // events.
        cells[i]->setProperty("cell", i);
        cells[i]->installEventFilter(this);
    }
    m_grid->setCells(cells);
}

bool FavouriteScreenDesktop::eventFilter(QObject* watched, QEvent* event) {
    // A release on any watched object with a "cell" property opens that record; the event is then
    // handed to ThemedPage::eventFilter, whose result is returned.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("cell").isValid())
        tapCell(watched->property("cell").toInt());
    return ThemedPage::eventFilter(watched, event);
}

void FavouriteScreenDesktop::tapCell(int index) {
    // An index outside the current records is ignored.
    if (index < 0 || index >= int(m_cellRecords.size()))
        return;
    const Record& record = m_cellRecords[std::size_t(index)];
    const CollectionCardDesktop::Fields fields = cardFields(record);
    // QList::value gives null for a missing index, and the cast gives null for a widget of another
    // type; the fallbacks below cover both.
    const auto* card = qobject_cast<CollectionCardDesktop*>(m_grid->cells().value(index));
    CollectionPages::BookPage page;
    page.title = fields.bookTitle;
    page.author = fields.authorName;
    // The cover, size and type are taken from the card as shown, because they depend on the view
    // that built it.
    page.thumbnail = card ? card->fields().thumbnail : largeCover(targetOf(record));
    page.totalPages = fields.totalPages;
    page.size = card ? card->fields().bookSize : QString();
    page.description = fields.descriptions;
    page.subject = fields.bookSubjects;
    page.publicationType = card ? card->fields().publicationType : QString();
    page.bookId = fields.bookId; // the catalogue item, never the annotation
    page.itemId = fields.bookId;
    page.link = fields.link;
    page.isFromFavorites = true;
    const bool search = m_shown == Content::SearchGrid;
    // Passes whether the search grid is showing to Navigator::of, then pushes the book page onto
    // the navigator it returns.
    if (Navigator* navigator = Navigator::of(this, search))
        navigator->push(CollectionPages::bookPage(page));
    qCDebug(lcCollections).noquote() << QStringLiteral("activity search for item ") + fields.bookId;
    // The activity names the catalogue item (the annotation's own id names no book), with the text
    // of the search field.
    if (Providers* providers = Providers::of(this); providers && !fields.bookId.isEmpty())
        providers->get<RecommendationProvider>()->recordActivity(fields.bookId, QStringLiteral("search"),
                                                                 m_header->searchField()->text());
}
