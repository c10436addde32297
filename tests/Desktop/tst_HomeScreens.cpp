#include "Components/EdgeDragOpener.h"
#include "Components/ElidedLabel.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Components/TapArea.h"
#include "Components/TapButton.h"
#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Desktop/Home/DesktopHomeCustomButtons.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Home/SearchScreenDesktop.h"
#include "Desktop/Home/UNIListDesktop.h"
#include "Desktop/Home/UNIListProfileDesktop.h"
#include "FocusWalk.h"
#include "LabelFit.h"
#include "Providers/HomeProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "ScreenFixture.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "Shared/Collections/CustomReadingListDrawer.h"
#include "Shared/Collections/SelectedReadingListComponent.h"
#include "Shared/Home/BookPageWidgetDesktop.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Shared/Home/SearchViewBookDesktop.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"
#include "l10n/L10n.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
}
} // namespace

class HomeScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    HomeProvider* home() { return f->providers.get<HomeProvider>(); }
    SearchItemProvider* search() { return f->providers.get<SearchItemProvider>(); }
    RecommendationProvider* recommendations() { return f->providers.get<RecommendationProvider>(); }

    // The home screen in the tab, with its recommendations and university books loaded.
    HomeScreenDesktop* openHome() {
        awaitTask(recommendations()->fetchRecommendations());
        awaitTask(search()->getUniversityBooks());
        auto* screen = new HomeScreenDesktop();
        f->tab->push(screen, {QStringLiteral("/"), {}});
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return screen;
    }

    void submit(HomeScreenDesktop* screen, const QString& text) {
        screen->appBar()->searchField()->setText(text);
        QTest::keyClick(screen->appBar()->searchField(), Qt::Key_Return);
    }

    template <class Card> Card* cell(LazyGrid* grid, int index) {
        return qobject_cast<Card*>(grid->cellAt(index));
    }

    // The heart of a card for item 110, whose favourite the backend refuses, still records the
    // "favourite" activity.
    template <class Card> void refusedFavouriteIsRecorded(typename Card::Fields fields) {
        fields.bookId = QStringLiteral("110");
        auto* card = new Card(fields);
        f->tab->push(card, {});
        const std::size_t before = f->backend.activities.size();
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        card->tapHeart();
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Failed to add to favorites")));
        QTRY_COMPARE(f->backend.activities.size(), before + 1);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("favourite"));
    }

private Q_SLOTS:
    void init() {
        // The languages are the tests' own, whatever the machine's are.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        f = std::make_unique<ScreenFixture>();
        f->backend.catalogue.addShelf(96);
        QVERIFY(f->startScreens());
        recommendations()->recommendationService.cache = &f->cache;
    }
    void cleanup() {
        f.reset();
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // The row reads the first system language, as every filter row does.
    void filterLabelsFollowTheSystemLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("French") << "fr-FR" << QStringList{"Livre", "Article", "Toute"};
        QTest::newRow("Portuguese") << "pt-BR" << QStringList{"Book", "Article", "All"};
        QTest::newRow("English") << "en-GB" << QStringList{"Book", "Article", "All"};
    }
    void filterLabelsFollowTheSystemLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, labels);
        L10n::setPreferredLanguagesSource([locale] { return QStringList{locale}; });
        QCOMPARE(DesktopHomeCustomButtons::filterList(), labels);
        home()->setSelectUserFilterValue(QStringLiteral("Book"));
        auto* row = new DesktopHomeCustomButtons();
        f->tab->push(row, {});
        // A new row starts on the third label once it lies in the frame.
        QTRY_COMPARE(home()->selectUserFilterValue, labels.at(2));
        QCOMPARE(home()->currentHomeChoice(), QStringLiteral("all"));
        QCOMPARE(row->button(0)->text(), labels.at(0));
    }

    // The results of a filter: the type as the cell computes it, lower-cased in the all-types list
    // only and as stored in the book and article lists, must contain the chosen word.
    void resultsOfAFilter_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("all-types list, Book") << "all"
                                              << "book" << QList<int>{0, 1};
        QTest::newRow("book list, Book") << "book"
                                         << "book" << QList<int>{0};
        QTest::newRow("all-types list, Article") << "all"
                                                 << "article" << QList<int>{2};
        QTest::newRow("article list, Article") << "article"
                                               << "article" << QList<int>{};
        QTest::newRow("book list, all") << "book"
                                        << "all" << QList<int>{0, 1, 2};
    }
    void resultsOfAFilter() {
        QFETCH(QString, list);
        QFETCH(QString, choice);
        QFETCH(QList<int>, shown);
        std::vector<Model::SearchItemModel> items;
        for (const char* type : {"book", "Book", "Article"})
            items.push_back(Model::SearchItemModel::fromJson(
                Json{{"o:id", 1}, {"tamsel:publicationType", Json::array({Json{{"@value", type}}})}}));
        search()->setSearchedItemList(items);
        search()->setSearchedBookItemList(items);
        search()->setSearchedArticleItemList(items);
        QList<int> result;
        for (std::size_t index : HomeEntries::shownResults(*search(), list, choice))
            result << int(index);
        QCOMPARE(result, shown);
    }

    // Choosing a type and then resizing the window brings the row back to All.
    void resizingResetsTheFilter() {
        auto* row = new DesktopHomeCustomButtons();
        f->tab->push(row, {});
        QTRY_COMPARE(home()->selectUserFilterValue, QStringLiteral("All"));
        row->button(1)->tap();
        QCOMPARE(home()->selectUserFilterValue, QStringLiteral("Article"));
        f->window.resize(1000, 700);
        QTRY_COMPARE(row->selectedIndex(), 2);
        QCOMPARE(home()->selectUserFilterValue, QStringLiteral("All"));
        QCOMPARE(home()->currentHomeChoice(), QStringLiteral("all"));
    }

    void headersOfTheProfileAndTheHome() {
        AppBarDesktop profile(QStringLiteral("Profile"));
        QVERIFY(!profile.searchField());
        QVERIFY(!profile.homeFilter());
        QVERIFY(profile.link()->findChild<QLabel*>()->text() == QStringLiteral("Log out"));
        auto* screen = openHome();
        QVERIFY(screen->appBar()->searchField());
        QCOMPARE(screen->appBar()->searchField()->placeholderText(),
                 QStringLiteral("Search in the Library (Title, Author, ISBN)"));
        QCOMPARE(screen->appBar()->link()->findChild<QLabel*>()->text(), QStringLiteral("Reading lists"));
        // The loading sequence has loaded the names.
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        screen->appBar()->link()->tap();
        QTRY_VERIFY(screen->drawer()->isOpen());
        QTRY_COMPARE(screen->drawer()->listCount(), 2);
    }

    // With an empty search field: the recommendations of the chosen type beside the university's
    // books; the grids hold only items of the type.
    void recommendationsAndUniversityBooksByType() {
        auto* screen = openHome();
        QTRY_COMPARE(screen->shownView(), 1);
        QTRY_COMPARE(screen->recommendationsGrid()->count(), 3);
        QCOMPARE(screen->universityPanel()->titleLabel()->text(), QStringLiteral("TAMSEL UNIVERSITY List"));
        QTRY_COMPARE(screen->universityPanel()->grid()->count(), 3);
        home()->setSelectUserFilterValue(QStringLiteral("Livre"));
        // 105 and 111 are books, 107 an article; the university's 101, 102 and 104 are books.
        QTRY_COMPARE(screen->recommendationsGrid()->count(), 2);
        QTRY_COMPARE(screen->universityPanel()->shownState(), 2);
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        QTRY_COMPARE(screen->recommendationsGrid()->count(), 1);
        QTRY_COMPARE(screen->universityPanel()->shownState(), 1); // "No University Books"
        recommendations()->recommendationList = std::vector<Model::RecommendationModel>{};
        Q_EMIT recommendations()->notified();
        QTRY_VERIFY(screen->noRecommendations()->isVisible());
    }

    // A submission shows the results of the chosen type only, with "Load more" at their end while
    // the list can grow; "Load more" appends; clearing the field brings the recommendations back.
    void searchFilterAndLoadMore() {
        auto* screen = openHome();
        submit(screen, QStringLiteral("Tamsel"));
        QTRY_COMPARE(screen->shownView(), 0);
        QTRY_VERIFY(!screen->resultsLoading());
        QTRY_VERIFY(screen->loadMoreShown());
        QCOMPARE(screen->resultsGrid()->count(), 21);
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        QTRY_COMPARE(screen->resultsGrid()->count(), 21);
        for (std::size_t index : screen->shownResults())
            QCOMPARE(search()->resultList(QStringLiteral("article")).at(index).publicationType(),
                     std::optional<std::string>("article"));
        QTRY_VERIFY(cell<SearchViewBookDesktop>(screen->resultsGrid(), 0) &&
                    cell<SearchViewBookDesktop>(screen->resultsGrid(), 0)->fields().publicationType ==
                        QLatin1String("article"));
        // "Load more" is the last cell.
        screen->resultsGrid()->ensureVisible(20);
        QTRY_VERIFY(screen->resultsGrid()->cellAt(20));
        auto* more =
            screen->resultsGrid()->cellAt(20)->findChild<TapButton*>(QStringLiteral("loadMoreButton"));
        QVERIFY(more);
        // The button, label and all, lies inside its cell, also after the window changed size
        // (which brings the filter back to All: Article is chosen again).
        f->window.resize(1300, 820);
        QTRY_COMPARE(home()->selectUserFilterValue, QStringLiteral("All"));
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        QTRY_COMPARE(screen->resultsGrid()->count(), 21);
        screen->resultsGrid()->ensureVisible(20);
        QTRY_VERIFY(screen->resultsGrid()->cellAt(20));
        more = screen->resultsGrid()->cellAt(20)->findChild<TapButton*>(QStringLiteral("loadMoreButton"));
        QVERIFY(more);
        QTRY_VERIFY(more->isVisible());
        QTest::qWait(50);
        QVERIFY(screen->resultsGrid()->cellAt(20)->rect().contains(
            QRect(more->mapTo(screen->resultsGrid()->cellAt(20), QPoint(0, 0)), more->size())));
        more->tap();
        QTRY_VERIFY(search()->searchedArticleItemList.size() > 20);
        QTRY_COMPARE(screen->resultsGrid()->count(),
                     int(search()->searchedArticleItemList.size()) +
                         (search()->canLoadMore(QStringLiteral("article")) ? 1 : 0));
        // A text that finds a handful offers no "Load more".
        submit(screen, QStringLiteral("Cell Biology"));
        home()->setSelectUserFilterValue(QStringLiteral("All"));
        QTRY_VERIFY(!screen->resultsLoading());
        QTRY_COMPARE(screen->resultsGrid()->count(), 1);
        QVERIFY(!screen->loadMoreShown());
        screen->appBar()->searchField()->clear();
        QTRY_COMPARE(screen->shownView(), 1);
    }

    // Each shown item of a mixed list has a card, with no empty cells; the book list compares its
    // types as stored, so an item typed "Book" is not among the books.
    void resultsWithCapitalisedTypesHaveNoEmptyCells() {
        auto* screen = openHome();
        submit(screen, QStringLiteral("Tamsel"));
        QTRY_VERIFY(!screen->resultsLoading());
        QTRY_VERIFY(screen->resultsGrid()->count() > 0);
        home()->setSelectUserFilterValue(QStringLiteral("Book"));
        Json list = Json::array();
        for (int id : {101, 107, 102})
            list.push_back(f->backend.itemsJson({id}).at(0));
        list[2]["tamsel:publicationType"][0]["@value"] = "Book";
        search()->setSearchedBookItemList(Model::searchItemModelFromJson(list.dump()));
        Q_EMIT search()->notified();
        QTRY_COMPARE(int(screen->shownResults().size()), 1);
        QCOMPARE(screen->shownResults(), (std::vector<std::size_t>{0}));
    }

    // A result opens its book page over the side rail and records a "search" activity.
    void resultOpensTheBookPageOnTheRoot() {
        auto* screen = openHome();
        submit(screen, QStringLiteral("Anatomy"));
        QTRY_VERIFY(!screen->resultsLoading());
        QTRY_VERIFY(cell<SearchViewBookDesktop>(screen->resultsGrid(), 0));
        click(cell<SearchViewBookDesktop>(screen->resultsGrid(), 0));
        auto* page = f->top<BookPageScreenDesktop>(f->root);
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, QStringLiteral("101"));
        QCOMPARE(page->fields().totalPages, QStringLiteral("412"));
        QCOMPARE(page->fields().bookSubjects, QStringLiteral("Medicine"));
        QCOMPARE(*page->fields().publicationType, QStringLiteral("book"));
        QVERIFY(page->fields().link->endsWith(QStringLiteral("/files/original/book-101.pdf")));
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.front()["event_type"], Json("search"));
    }

    // Recommendations and university books open their page in the tab, the rail staying.
    void shelvesOpenTheBookPageInTheTab() {
        auto* screen = openHome();
        QTRY_VERIFY(cell<BookPageWidgetDesktop>(screen->recommendationsGrid(), 1));
        click(cell<BookPageWidgetDesktop>(screen->recommendationsGrid(), 1));
        auto* page = f->top<BookPageScreenDesktop>(f->tab);
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, QStringLiteral("107"));
        QCOMPARE(*page->fields().publicationType, QStringLiteral("article"));
        QVERIFY(page->fields().link);
        f->tab->pop();
        QTRY_VERIFY(cell<BookPageWidgetDesktop>(screen->universityPanel()->grid(), 0));
        click(cell<BookPageWidgetDesktop>(screen->universityPanel()->grid(), 0));
        page = f->top<BookPageScreenDesktop>(f->tab);
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, QStringLiteral("101"));
        QCOMPARE(page->fields().bookSize, search()->getuniversityBookSize(0));
    }

    // The profile's university panel: "No University Books" (never a spinner) until the list
    // arrives, then every university book whatever the home's filter; a card opens its page on the
    // Profile tab's navigator.
    void profileListsEveryUniversityBook() {
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        auto* profile = new ProfileScreenDesktop();
        f->tab->push(profile, {QStringLiteral("/"), {}});
        UNIListProfileDesktop* panel = profile->universityPanel();
        QVERIFY(panel);
        QTRY_COMPARE(panel->shownState(), 1);
        awaitTask(search()->getUniversityBooks());
        QTRY_COMPARE(panel->shownState(), 2);
        QTRY_COMPARE(panel->grid()->count(), 3);
        QCOMPARE(panel->titleLabel()->text(), QStringLiteral("TAMSEL UNIVERSITY List"));
        QTRY_VERIFY(cell<BookPageWidgetDesktop>(panel->grid(), 2));
        click(cell<BookPageWidgetDesktop>(panel->grid(), 2));
        auto* page = f->top<BookPageScreenDesktop>(f->tab);
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, search()->getuniversityBookId(2).value_or(QString()));
    }

    // The heart adds a favourite, records the activity, and answers "Already favourite" for a
    // favourite; Download opens the reader with what the card knows. The activities follow every
    // outcome: a reader that did not open and a favourite the backend refused still count.
    void catalogueCardActions() {
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        SearchViewBookDesktop::Fields fields;
        fields.bookId = QStringLiteral("103");
        fields.bookTitle = QStringLiteral("<b>Clinical</b> Pharmacology");
        fields.authorName = QStringLiteral("Fatou Sarr");
        fields.bookSize = QStringLiteral("0.6");
        fields.link = QStringLiteral("https://files.example/book-103.pdf");
        fields.totalPages = QStringLiteral("356");
        fields.bookSubjects = QStringLiteral("Pharmacology");
        fields.publicationType = QStringLiteral("book");
        auto* card = new SearchViewBookDesktop(fields);
        f->tab->push(card, {});
        card->tapHeart();
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Added to favorites")));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.front()["event_type"], Json("favourite"));
        QTRY_VERIFY(f->providers.get<FavoriteItemProvider>()->isItemFavorite(QStringLiteral("103")));
        card->tapHeart();
        QCOMPARE(f->lastToast(), QStringLiteral("Already favourite"));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);

        card->tapDownload();
        QTRY_VERIFY(!card->isDownloading());
        QCOMPARE(f->opened.size(), 1);
        QCOMPARE(f->opened[0].title, QStringLiteral("Clinical Pharmacology"));
        QCOMPARE(f->opened[0].totalPages, QStringLiteral("356"));
        QCOMPARE(f->opened[0].subject, QStringLiteral("Pharmacology"));
        QCOMPARE(f->opened[0].fileLink, *fields.link);
        QTRY_COMPARE(f->backend.activities.size(), 2);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("download"));
        f->openSucceeds = false;
        card->tapDownload();
        QTRY_VERIFY(!card->isDownloading());
        QTRY_COMPARE(f->backend.activities.size(), 3);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("download"));
        refusedFavouriteIsRecorded<SearchViewBookDesktop>(fields);
    }

    // Long texts in a card: the description shows the lines that fit whole, at most eight, and ends
    // in an ellipsis (in a tall card as much as in one too short for eight lines); the author ends
    // in an ellipsis instead of being cut off.
    void longCardTextsEndInAnEllipsis_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("tall card") << 240;
        QTest::newRow("short card") << 120;
    }
    void longCardTextsEndInAnEllipsis() {
        QFETCH(int, height);
        SearchViewBookDesktop::Fields fields;
        fields.bookId = QStringLiteral("900");
        fields.bookTitle = QStringLiteral("Title");
        fields.authorName = QStringLiteral("Maximiliana Konstantinopoulou-Oyelaran-Wolfeschlegelsteinhausen "
                                           "and Collaborators");
        fields.descriptions = QStringLiteral("A description that goes on. ").repeated(40);
        fields.bookSize = QStringLiteral("941.9");
        auto* page = new QWidget();
        auto* card = new SearchViewBookDesktop(fields, page);
        f->tab->push(page, {});
        card->setGeometry(0, 0, 330, height);
        QCoreApplication::processEvents();
        ElidedLabel* description = nullptr;
        ElidedLabel* author = nullptr;
        for (auto* label : card->findChildren<ElidedLabel*>()) {
            if (label->maxLines() == 8)
                description = label;
            if (label->fullText() == fields.authorName)
                author = label;
        }
        QVERIFY(description);
        QVERIFY(description->text().endsWith(QChar(0x2026)));
        // As the label draws its text: no line below its lower edge.
        QCOMPARE(labelOverflow(description), QString());
        QVERIFY(author);
        QVERIFY(author->text().endsWith(QChar(0x2026)));
        QVERIFY(author->fontMetrics().horizontalAdvance(author->text()) <= author->width());
    }

    // A card made for a grid lays out none of its long texts before the grid gives it its size
    // (each layout at a width the label never has costs as much as the real one); they are all
    // there once it has it.
    void cardTextsWaitForTheCardsSize() {
        SearchViewBookDesktop::Fields fields;
        setLongCardTexts(fields);
        auto* page = new QWidget();
        auto* card = new SearchViewBookDesktop(fields, page);
        const QList<ElidedLabel*> labels = card->findChildren<ElidedLabel*>();
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labelNotAsExpected(labels, false), QString());
        card->setGeometry(0, 0, 330, 240);
        f->tab->push(page, {});
        QCoreApplication::processEvents();
        QCOMPARE(labelNotAsExpected(labels, true), QString());
        for (ElidedLabel* label : labels)
            if (label->maxLines() > 1)
                QVERIFY(label->text().endsWith(QChar(0x2026)));
    }

    // The cards of the lists load no ratings: their star carries no number, which would be one
    // made up for every item.
    void cardsShowNoRatingNumber_data() {
        QTest::addColumn<QString>("card");
        QTest::newRow("catalogue card") << "catalogue";
        QTest::newRow("book card") << "book";
        QTest::newRow("compact card") << "compact";
    }
    void cardsShowNoRatingNumber() {
        QFETCH(QString, card);
        QWidget* widget = nullptr;
        if (card == QLatin1String("catalogue")) {
            SearchViewBookDesktop::Fields fields;
            fields.bookId = QStringLiteral("101");
            fields.bookTitle = QStringLiteral("Anatomy");
            widget = new SearchViewBookDesktop(fields);
        } else if (card == QLatin1String("book")) {
            BookPageWidgetDesktop::Fields fields;
            fields.bookId = QStringLiteral("101");
            fields.bookName = QStringLiteral("Anatomy");
            widget = new BookPageWidgetDesktop(fields);
        } else {
            SearchSuggestionsBooks::Fields fields;
            fields.itemId = QStringLiteral("101");
            fields.title = QStringLiteral("Anatomy");
            widget = new SearchSuggestionsBooks(fields);
        }
        f->tab->push(widget, {});
        QTRY_VERIFY(widget->isVisible());
        QCOMPARE(ScreenFixture::numbersShown(widget), QStringList());
    }

    // The cards' hearts and download icons are for the pointer: walking the window with Tab and
    // pressing Space at every stop adds no favourite and opens no book. The walk goes all the
    // way round, past the cards.
    void spaceOnTheTabChainActsOnNoCard_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("search results") << "results";
        QTest::newRow("home shelves") << "shelves";
        QTest::newRow("recommendations page") << "recommendations";
        QTest::newRow("bookshelf card") << "bookshelf";
    }
    void spaceOnTheTabChainActsOnNoCard() {
        QFETCH(QString, screen);
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        if (screen == QLatin1String("results")) {
            auto* home = openHome();
            submit(home, QStringLiteral("Tamsel"));
            QTRY_VERIFY(cell<SearchViewBookDesktop>(home->resultsGrid(), 0));
        } else if (screen == QLatin1String("shelves")) {
            auto* home = openHome();
            QTRY_VERIFY(home->findChild<BookPageWidgetDesktop*>());
        } else if (screen == QLatin1String("recommendations")) {
            awaitTask(recommendations()->fetchRecommendations());
            f->tab->push(new SearchScreenDesktop(), {});
            QTRY_VERIFY(f->tab->currentPage()->findChild<SearchViewBookDesktop*>());
        } else {
            CollectionCardDesktop::Fields fields;
            fields.bookId = QStringLiteral("104");
            fields.bookTitle = QStringLiteral("Anatomy");
            fields.link = QStringLiteral("https://files.example/book-104.pdf");
            fields.listKind = QStringLiteral("noSearch");
            fields.listIndex = 0;
            fields.deleteId = QStringLiteral("1");
            f->tab->push(new CollectionCardDesktop(CollectionCardDesktop::Layout::Bookshelf, fields), {});
        }
        QCoreApplication::processEvents();
        // The cards the walk is to go past, with their controls.
        QList<QWidget*> cards;
        QList<QWidget*> widgets = f->tab->currentPage()->findChildren<QWidget*>();
        widgets << f->tab->currentPage();
        for (QWidget* card : std::as_const(widgets))
            if ((qobject_cast<SearchViewBookDesktop*>(card) || qobject_cast<BookPageWidgetDesktop*>(card) ||
                 qobject_cast<CollectionCardDesktop*>(card)) &&
                card->isVisible())
                cards << card;
        QVERIFY(!cards.isEmpty());
        f->backend.clearRequests();
        const TabRound round = tabRoundPressingSpace(&f->window);
        QVERIFY2(round.closed, "the focus walk did not go round the window");
        for (QWidget* card : std::as_const(cards))
            QVERIFY(onFocusChain(&f->window, card));
        QTest::qWait(50);
        QVERIFY(f->opened.isEmpty());
        for (const RecordedRequest& request : f->backend.requests())
            QVERIFY2(request.method == "GET", request.method + ' ' + request.path);
        // Nor does the focus stop on an icon, where it would show nothing.
        for (QWidget* stop : round.stops)
            QVERIFY2(!qobject_cast<QToolButton*>(stop), qPrintable(stop->objectName()));
    }

    // A card whose id is not a whole number has its controls off; it never acts on item 0.
    void cardsWithoutANumberHaveNoActions_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("text") << "abc";
        QTest::newRow("zero") << "0";
    }
    void cardsWithoutANumberHaveNoActions() {
        QFETCH(QString, id);
        SearchViewBookDesktop::Fields fields;
        fields.bookId = id;
        auto* card = new SearchViewBookDesktop(fields);
        BookPageWidgetDesktop::Fields small;
        small.bookId = id;
        auto* bookCard = new BookPageWidgetDesktop(small);
        f->tab->push(card, {});
        QVERIFY(!card->actionsEnabled());
        QVERIFY(!bookCard->actionsEnabled());
        QVERIFY(!card->findChild<IconTap*>(QStringLiteral("heart"))->isEnabled());
        card->tapHeart();
        card->tapDownload();
        bookCard->tapHeart();
        bookCard->tapRead();
        QTest::qWait(50);
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 0);
        QVERIFY(f->opened.isEmpty());
        delete bookCard;
    }

    // The book card's favourite takes its type from the item and keeps the size it knows; a
    // second tap on Read while the reader opens is ignored; the activities follow every outcome.
    void bookCardActions() {
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        BookPageWidgetDesktop::Fields fields;
        fields.bookImage = QStringLiteral("assets/images/article.png");
        fields.bookName = QStringLiteral("Telemedicine");
        fields.authorName = QStringLiteral("Kwame Mensah");
        fields.bookId = QStringLiteral("109");
        fields.pdfLink = QStringLiteral("https://files.example/book-109.pdf");
        fields.publicationType = QStringLiteral("book");
        fields.bookSize = QStringLiteral("1.5");
        fields.bookSubjects = QStringLiteral("Health systems");
        fields.totalPages = QStringLiteral("12");
        auto* card = new BookPageWidgetDesktop(fields);
        f->tab->push(card, {});
        card->tapHeart();
        // The record joins the list at once (the reload from the backend replaces it later).
        const auto& list = f->providers.get<FavoriteItemProvider>()->_favoriteItemList;
        const auto& target = list.back().targetSources->front();
        QCOMPARE(*target.publicationType(), std::string("book"));
        QCOMPARE(*target.oModuleAccessMedia->original->filesize, std::int64_t(1572864));
        QCOMPARE(*Model::firstValue(target.biboNumPages), std::string("12"));
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Added to favorites")));
        // Sent before the next action: of two records less than 500 ms apart only the last goes.
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("favourite"));
        f->openDelayMs = 200;
        card->tapRead();
        QVERIFY(card->isReading());
        card->tapRead();
        QTRY_VERIFY(!card->isReading());
        QCOMPARE(f->opened.size(), 1);
        QCOMPARE(f->opened[0].size, QStringLiteral("1.5"));
        QCOMPARE(f->opened[0].totalPages, QStringLiteral("12"));
        QTRY_COMPARE(f->backend.activities.size(), 2);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("download"));
        // A reader that did not open and a favourite the backend refused still count.
        f->openSucceeds = false;
        card->tapRead();
        QTRY_COMPARE(f->backend.activities.size(), 3);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("download"));
        refusedFavouriteIsRecorded<BookPageWidgetDesktop>(fields);
    }

    // The recommendations page lists every recommendation, its hearts grey even for a favourite,
    // and hands the document's address and type to the book page.
    void recommendationsPageHandsLinkAndType() {
        awaitTask(recommendations()->fetchRecommendations());
        f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("bookmarking"), QString(),
                                 QString(), {111});
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        QVERIFY(f->providers.get<FavoriteItemProvider>()->isItemFavorite(QStringLiteral("111")));
        auto* page = new SearchScreenDesktop();
        f->tab->push(page, {});
        QTRY_COMPARE(page->grid()->count(), 3);
        QTRY_VERIFY(cell<SearchViewBookDesktop>(page->grid(), 2));
        QVERIFY(!cell<SearchViewBookDesktop>(page->grid(), 2)->fields().isFavourite);
        // " Recommendations" is 1.1 % of the window's width, also after the window changed.
        f->window.resize(f->window.width() + 400, f->window.height());
        QTRY_COMPARE(page->titleLabel()->font().pixelSize(), qRound(0.011 * f->window.width()));
        QTRY_VERIFY(cell<SearchViewBookDesktop>(page->grid(), 2));
        click(cell<SearchViewBookDesktop>(page->grid(), 2));
        auto* book = f->top<BookPageScreenDesktop>(f->tab);
        QVERIFY(book);
        QCOMPARE(book->fields().bookId, QStringLiteral("111"));
        QVERIFY(book->fields().link);
        QCOMPARE(*book->fields().publicationType, QStringLiteral("book"));
    }

    // The recommendations page's end drawer is the compact reading-list drawer with the desktop's
    // sizes: closed until a drag from the page's right edge towards the page opens it, 28 % of the
    // window wide, and a name opens the compact list screen.
    void recommendationsPageHasTheReadingListDrawer() {
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = new SearchScreenDesktop();
        f->tab->push(page, {});
        QCoreApplication::processEvents();
        CustomReadingListDrawer* drawer = page->findChild<CustomReadingListDrawer*>();
        QVERIFY(drawer);
        QVERIFY(!drawer->isOpen());
        auto* edge = page->findChild<EdgeDragOpener*>();
        QVERIFY(edge);
        QCOMPARE(edge->geometry().right(), page->width() - 1);
        const auto drag = [edge](int towardsPage) {
            QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(10, 300));
            QTest::mouseMove(edge, QPoint(10 - towardsPage, 300));
            QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(10 - towardsPage, 300));
        };
        drag(5); // a click, or a small slip, opens nothing
        QVERIFY(!drawer->isOpen());
        drag(60);
        QVERIFY(drawer->isOpen());
        QCOMPARE(drawer->panel()->width(), qRound(0.28 * f->window.width()));
        QCOMPARE(drawer->listCount(), 2);
        drawer->tapList(0);
        auto* list = f->top<SelectedReadingListComponent>(f->root);
        QVERIFY(list);
        QCOMPARE(list->listName(), QStringLiteral("Exam revision"));
    }

    // A grid of a thousand items builds only the cards in view.
    void gridsBuildOnlyWhatIsVisible() {
        auto* screen = openHome();
        Json list = Json::array();
        const Json one = f->backend.itemsJson({101}).at(0);
        for (int i = 0; i < 1000; ++i) {
            Json copy = one;
            copy["o:id"] = 10000 + i;
            list.push_back(copy);
        }
        search()->beginSearch(QStringLiteral("x"));
        search()->setSearchedItemList(Model::searchItemModelFromJson(list.dump()));
        screen->appBar()->searchField()->setText(QStringLiteral("x"));
        Q_EMIT search()->notified();
        QTRY_COMPARE(screen->resultsGrid()->count(), 1000);
        QVERIFY(screen->resultsGrid()->builtCount() <= 15);
        screen->resultsGrid()->ensureVisible(999);
        QTRY_VERIFY(screen->resultsGrid()->cellAt(999));
        QVERIFY(!screen->resultsGrid()->cellAt(0));
        QVERIFY(screen->resultsGrid()->builtCount() <= 15);
    }
};

TDL_TEST_MAIN(HomeScreensTest)
#include "tst_HomeScreens.moc"
