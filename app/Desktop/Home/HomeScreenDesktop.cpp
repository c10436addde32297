/*
 * Builds the Home tab root: the page header, then a stack showing either the search results or the
 * recommendations beside the university's books. Every change in the listened providers, and every
 * clearing of the search field, runs rebuild, which picks the view from whether the field is empty
 * and fills the lazy grids with positions into the providers' lists. Submitting text starts three
 * searches at once, one per type, tagged with a generation so that only the latest search
 * refreshes the favourites. A tap on a card pushes a book page and may record the visit with
 * RecommendationProvider.
 */
#include "HomeScreenDesktop.h"

#include "AppBarDesktop.h"
#include "Components/AppFonts.h"
#include "Components/CustomGradientContainer.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Components/SizedButton.h"
#include "Components/Styles.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "Shared/Home/BookPageWidgetDesktop.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Home/SearchViewBookDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "UNIListDesktop.h"
#include "Utils/Logging.h"
#include "l10n/HomeTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
// The last cell of the results: "Load more", or the progress indicator while it fetches.
class LoadMoreCell : public QWidget {
public:
    // While more items are loading the cell holds only the progress indicator and m_button stays
    // null, so changeEvent has nothing to relabel.
    LoadMoreCell(bool loading, std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("loadMore"));
        auto* column = new QVBoxLayout(this);
        if (loading) {
            column->addWidget(new CustomProgressIndicatorDesktop(false, this), 0, Qt::AlignCenter);
            return;
        }
        m_button = new SizedButton(QColor(Styles::accent), HomeTexts::loadMore.text(parent), std::move(onTap),
                                   0.15, this);
        m_button->setObjectName(QStringLiteral("loadMoreButton"));
        column->addWidget(m_button, 0, Qt::AlignCenter);
    }

protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange && m_button)
            m_button->setText(HomeTexts::loadMore.text(this));
    }

private:
    SizedButton* m_button = nullptr;
};
} // namespace

HomeScreenDesktop::HomeScreenDesktop(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("HomeScreenDesktop"));
    AppBarDesktop::Options options;
    options.title = QStringLiteral("Home");
    options.hintText = QStringLiteral("Search in the Library (Title, Author, ISBN)");
    options.isSearch = true;
    options.isFilter = true;
    options.isLogout = false;
    options.isHomeFilter = true;
    options.onSubmitted = [this](const QString& text) { submit(text); };
    options.onReadingLists = [this] { openReadingLists(); };
    m_appBar = new AppBarDesktop(options, this);
    // Clearing the field brings the recommendations back at once.
    connect(m_appBar->searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            rebuild();
    });

    m_content = new QStackedWidget(this);
    // The results: the progress indicator while a search runs, else the grid.
    m_resultsStack = new QStackedWidget(m_content);
    m_resultsSpinner = new QWidget(m_resultsStack);
    (new QVBoxLayout(m_resultsSpinner))
        ->addWidget(new CustomProgressIndicatorDesktop(false, m_resultsSpinner), 0, Qt::AlignCenter);
    m_results = new LazyGrid(3, 0.7, m_resultsStack);
    m_results->setObjectName(QStringLiteral("results"));
    m_resultsStack->addWidget(m_results);
    m_resultsStack->addWidget(m_resultsSpinner);
    auto* resultsBox = new QWidget(m_content);
    auto* resultsLayout = new QHBoxLayout(resultsBox);
    resultsLayout->setContentsMargins(40, 0, 40, 0);
    resultsLayout->addWidget(m_resultsStack);
    // Page 0 of m_content is the results box and page 1, added below, the shelves; shownView and
    // rebuild rely on this order.
    m_content->addWidget(resultsBox);

    // The recommendations beside the university's books.
    auto* inner = new QWidget();
    m_recommendationsTitle = new QLabel(QStringLiteral("Recommendations"), inner);
    m_recommendationsGap = new QWidget(inner);
    // Page 0 is the "No Recommendations" label and page 1 the grid, matching the index rebuild
    // picks from an empty or filled list.
    m_recommendationsArea = new QStackedWidget(inner);
    m_noRecommendations = new QLabel(QStringLiteral("No Recommendations Available"), m_recommendationsArea);
    m_noRecommendations->setAlignment(Qt::AlignCenter);
    m_recommendations = new LazyGrid(2, 0.7, m_recommendationsArea);
    m_recommendations->setObjectName(QStringLiteral("recommendations"));
    m_recommendationsArea->addWidget(m_noRecommendations);
    m_recommendationsArea->addWidget(m_recommendations);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(18, 18, 12, 12);
    innerColumn->setSpacing(0);
    innerColumn->addWidget(m_recommendationsTitle);
    innerColumn->addWidget(m_recommendationsGap);
    innerColumn->addWidget(m_recommendationsArea, 1);
    m_recommendationsPanel = new CustomGradientContainer(false, inner);
    m_university = new UNIListDesktop();
    auto* shelves = new QWidget(m_content);
    auto* row = new QHBoxLayout(shelves);
    row->setContentsMargins(14, 0, 0, 0);
    row->setSpacing(0);
    // The two panels share the row 18 to 18, each followed by a stretch of 1.
    row->addWidget(m_recommendationsPanel, 18);
    row->addStretch(1);
    row->addWidget(m_university, 18);
    row->addStretch(1);
    m_content->addWidget(shelves);

    m_bottomGap = new QWidget(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar, 2);
    column->addWidget(m_content, 6);
    column->addWidget(m_bottomGap);
    m_drawer = new CustomReadingListDesktopDrawer(this);

    // A cell at or past the number of shown results is the Load more cell, which exists only when
    // rebuild added one to the count; any other cell maps through m_shownResults to a position in
    // the provider's list for m_choice. With 5 shown results and more to load the count is 6, and
    // cell 5 is a LoadMoreCell.
    m_results->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        if (std::size_t(cell) >= m_shownResults.size()) {
            auto* search = m_link->get<SearchItemProvider>();
            return new LoadMoreCell(
                search && search->loadMoreLoader, [this] { loadMore(); }, parentWidget);
        }
        const std::size_t index = m_shownResults[std::size_t(cell)];
        auto* card = new SearchViewBookDesktop(HomeEntries::resultCard(*m_link->get<SearchItemProvider>(),
                                                                       *m_link->get<FavoriteItemProvider>(),
                                                                       m_choice, index),
                                               parentWidget);
        card->setOnTap([this, index] { openResult(index); });
        return card;
    });
    // The Load more key carries the loader flag, so it differs between the button and the spinner
    // form; a card's key joins the choice, the item id and its position.
    m_results->setKeyOf([this](int cell) -> QString {
        auto* search = m_link->get<SearchItemProvider>();
        if (std::size_t(cell) >= m_shownResults.size())
            return QStringLiteral("more|") + QString::number(search && search->loadMoreLoader);
        return m_choice + QLatin1Char('|') + search->itemIdAt(m_choice, m_shownResults[std::size_t(cell)]) +
               QLatin1Char('|') + QString::number(m_shownResults[std::size_t(cell)]);
    });
    // Only the heart of a result card is brought up to date from the favourites; the Load more
    // cell is left as built.
    m_results->setUpdater([this](int cell, QWidget* widget) {
        if (std::size_t(cell) >= m_shownResults.size())
            return;
        auto* card = static_cast<SearchViewBookDesktop*>(widget);
        card->setFavourite(m_link->get<FavoriteItemProvider>()->isItemFavorite(card->fields().bookId));
    });
    // Recommendation cells map through m_shownRecommendations, the positions kept for the current
    // choice, into RecommendationProvider's list.
    m_recommendations->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        const std::size_t r = m_shownRecommendations.at(std::size_t(cell));
        auto* card = new BookPageWidgetDesktop(
            HomeEntries::recommendationCard(*m_link->get<RecommendationProvider>(), r), parentWidget);
        card->setOnTap([this, r] { openRecommendation(r); });
        return card;
    });
    m_recommendations->setKeyOf([this](int cell) {
        const std::size_t r = m_shownRecommendations.at(std::size_t(cell));
        return m_link->get<RecommendationProvider>()->getBookId(r) + QLatin1Char('|') + QString::number(r);
    });
    m_recommendations->setUpdater(
        [](int, QWidget* widget) { static_cast<BookPageWidgetDesktop*>(widget)->refresh(); });

    // The link's change callback is rebuild, so a change in any of the five listened providers
    // redraws the page.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<RecommendationProvider>();
            m_link->listen<TopPicksProvider>();
            m_link->listen<SearchItemProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<FavoriteItemProvider>();
        },
        [this] { rebuild(); });
    windowResized();
}

int HomeScreenDesktop::shownView() const {
    return m_content->currentIndex();
}

bool HomeScreenDesktop::resultsLoading() const {
    return m_resultsStack->currentWidget() == m_resultsSpinner;
}

void HomeScreenDesktop::rebuild() {
    auto* home = m_link->get<HomeProvider>();
    auto* search = m_link->get<SearchItemProvider>();
    auto* recommendations = m_link->get<RecommendationProvider>();
    // Until all three providers can be reached nothing is shown or changed, m_choice included.
    if (!home || !search || !recommendations)
        return;
    const QString choice = home->currentHomeChoice();
    // m_choice is updated even while the recommendations show, so choiceChanged compares with the
    // choice of the last rebuild that got this far.
    const bool choiceChanged = choice != m_choice;
    m_choice = choice;
    if (m_appBar->searchField()->text().isEmpty()) {
        m_content->setCurrentIndex(1);
        m_shownRecommendations = HomeEntries::shownRecommendations(*recommendations, choice);
        m_recommendationsArea->setCurrentIndex(m_shownRecommendations.empty() ? 0 : 1);
        m_recommendations->setCount(int(m_shownRecommendations.size()));
        return;
    }
    m_content->setCurrentIndex(0);
    // A search in progress shows only the spinner and keeps the previous m_shownResults and count.
    if (search->loader) {
        m_resultsStack->setCurrentWidget(m_resultsSpinner);
        return;
    }
    m_resultsStack->setCurrentWidget(m_results);
    // Only the items of the chosen type get a cell: the grid has no empty ones.
    m_shownResults = HomeEntries::shownResults(*search, choice, choice);
    // The extra cell stays while more items are being fetched, so the spinner form of LoadMoreCell
    // can appear.
    m_loadMore = search->loadMoreLoader || search->canLoadMore(choice);
    // Only a switch of type scrolls to the top here.
    if (choiceChanged)
        m_results->scrollToTop();
    m_results->setCount(int(m_shownResults.size()) + (m_loadMore ? 1 : 0));
}

void HomeScreenDesktop::submit(const QString& text) {
    // An empty submission is ignored; clearing the field is handled by the textChanged connection
    // instead.
    if (text.isEmpty())
        return;
    search(text);
}

QCoro::Task<> HomeScreenDesktop::search(QString text) {
    auto* search = m_link->get<SearchItemProvider>();
    if (!search)
        co_return;
    // After each await the fetch tests these QPointers, so a provider destroyed meanwhile is not
    // touched again.
    QPointer<SearchItemProvider> holder(search);
    QPointer<FavoriteItemProvider> favourites(m_link->get<FavoriteItemProvider>());
    // beginSearch returns a ticket for this search; every fetch carries it so that a later search
    // can be told apart.
    const int generation = search->beginSearch(text);
    m_results->scrollToTop();
    // The three searches run together; the hearts are brought up to date once they have answered.
    auto remaining = std::make_shared<int>(3);
    // The lambda captures nothing: all it needs comes in as parameters, which the coroutine keeps
    // in its own frame. The fetch that brings the counter to zero reloads the favourites only if
    // no newer search began: if "a" got ticket 1 and "b" then got ticket 2, the last fetch of "a"
    // sees generation 2 and skips the reload.
    auto fetch = [](QPointer<SearchItemProvider> searches, QPointer<FavoriteItemProvider> favouriteList,
                    QString type, int ticket, std::shared_ptr<int> left) -> QCoro::Task<> {
        co_await searches->getItems(type, ticket);
        if (--*left == 0 && favouriteList && searches && searches->searchGeneration() == ticket)
            co_await favouriteList->getFavoriteItemList();
    };
    // The fetches are started without being awaited, so they run together and search returns at
    // once.
    for (const QString& type : {QStringLiteral("all"), QStringLiteral("article"), QStringLiteral("book")})
        fetch(holder, favourites, type, generation, remaining);
    co_return;
}

void HomeScreenDesktop::loadMore() {
    // Asks for 40 more items of the current type; the grid grows when the provider's change
    // reaches rebuild.
    if (auto* search = m_link->get<SearchItemProvider>())
        search->getMobileLoadMoreItems(m_choice, 40);
}

void HomeScreenDesktop::openResult(std::size_t index) {
    auto* search = m_link->get<SearchItemProvider>();
    // Unlike openRecommendation, this looks up the root navigator.
    Navigator* root = Navigator::of(this, true);
    if (!search || !root)
        return;
    const BookPageFields page = HomeEntries::resultPage(*search, m_choice, index);
    // The page covers the side rail.
    root->push(new BookPageScreenDesktop(page), {RouteNames::bookPageScreenDesktop, {}});
    qCDebug(lcHome).noquote() << "book page opened from the results:" << page.bookId;
    // The visit is recorded only for pages with an item number, and under "search" as in
    // openRecommendation.
    if (page.hasItemNumber())
        m_link->get<RecommendationProvider>()->recordActivity(page.bookId, QStringLiteral("search"));
}

void HomeScreenDesktop::openRecommendation(std::size_t index) {
    auto* recommendations = m_link->get<RecommendationProvider>();
    Navigator* navigator = Navigator::of(this);
    if (!recommendations || !navigator)
        return;
    const BookPageFields page = HomeEntries::recommendationPage(*recommendations, index);
    navigator->push(new BookPageScreenDesktop(page), {RouteNames::bookPageScreenDesktop, {}});
    qCDebug(lcHome).noquote() << "book page opened from the recommendations:" << page.bookId;
    if (page.hasItemNumber())
        recommendations->recordActivity(page.bookId, QStringLiteral("search"));
}

void HomeScreenDesktop::openReadingLists() {
    m_drawer->open();
}

void HomeScreenDesktop::windowResized() {
    // Fonts, gaps and grid spacings are fractions of the window's height H() and width W(),
    // applied again on each resize and each showing.
    m_recommendationsTitle->setFont(AppFonts::outfit(0.025 * H(), QFont::ExtraLight));
    m_recommendationsGap->setFixedHeight(px(0.02 * H()));
    m_noRecommendations->setFont(AppFonts::outfit(0.01 * W()));
    m_bottomGap->setFixedHeight(px(0.02 * H()));
    m_results->setSpacing(px(0.02 * W()), px(0.03 * H()));
    m_recommendations->setSpacing(px(0.01 * W()), px(0.015 * H()));
}

void HomeScreenDesktop::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    windowResized();
}
