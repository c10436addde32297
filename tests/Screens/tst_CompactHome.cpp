// The compact home against the backend double: the top picks' getters, the compact card's actions
// and events, the "View all" lists, and the home's content, filter, search and events.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Components/ShowBooksWidget.h"
#include "Components/TapButton.h"
#include "LabelFit.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Providers/UserDataProvider.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Home/HomeCustomButtons.h"
#include "Screens/Home/HomeScreen.h"
#include "Screens/Home/HomeScreenComponent.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Home/ViewAllWidget.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "TestEnvironment.h"
#include "UsageEventsCapture.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "l10n/AppLocalizations.h"
#include "l10n/L10n.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
const QString kEmail = QStringLiteral("Demo@Tamsel.example");

// Builds the smallest stored record the home provider accepts: only the id, a title of "Book "
// plus the id, and the type "book". For example, storedBook("102") is titled "Book 102". The
// shelf-delete test stores three of these so it can later tell which one was removed by id alone.
std::shared_ptr<const BookInfo> storedBook(const std::string& id) {
    auto record = std::make_shared<BookInfo>();
    record->id = id;
    record->title = "Book " + id;
    record->publicationType = "book";
    return record;
}

// Lists the ids of the provider's stored books in stored order. The order matters because the
// shelf-delete test compares the result with an ordered list.
QStringList storedIds(const HomeProvider& home) {
    QStringList ids;
    for (const auto& book : home.storedBooks)
        ids << QString::fromStdString(book->id);
    return ids;
}
} // namespace

// Each test gets a new ScreenFixture from init(), and cleanup() destroys it. The store directory
// m_store lives for the whole run and is emptied before every test, so no test sees another's
// stored books.
class CompactHomeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;
    // The store is opened on this temporary path once, in initTestCase. init() deletes and
    // recreates the directory, so the path stays valid while its contents start empty.
    QTemporaryDir m_store;

    // Looks each provider up in the fixture's registry. The pointer is only usable between init()
    // and cleanup(), while f holds a fixture.
    HomeProvider* home() { return f->providers.get<HomeProvider>(); }
    FavoriteItemProvider* favourites() { return f->providers.get<FavoriteItemProvider>(); }
    TopPicksProvider* topPicks() { return f->providers.get<TopPicksProvider>(); }
    RecommendationProvider* recommendations() { return f->providers.get<RecommendationProvider>(); }

    // A card on the tab's page.
    SearchSuggestionsBooks* showCard(SearchSuggestionsBooks::Fields fields, QSize size = QSize(400, 200)) {
        // The card gets a fresh page as its parent, and that page is pushed onto the tab's
        // navigator. processEvents then lets the push show and lay out the card before the caller
        // measures or clicks it.
        auto* page = new QWidget;
        auto* card = new SearchSuggestionsBooks(std::move(fields), page);
        card->resize(size);
        f->tab->push(page);
        QCoreApplication::processEvents();
        return card;
    }

    // The title carries markup, and the card is expected to show it as "Cell Biology". The fields
    // set no cover and no description, so the card falls back to the placeholder image and "No
    // description". showDownload and a file address are both set, so the card has an action
    // control and the download can open a book.
    static SearchSuggestionsBooks::Fields item101() {
        SearchSuggestionsBooks::Fields fields;
        fields.title = QStringLiteral("<b>Cell</b> Biology");
        fields.author = QStringLiteral("A. Author");
        fields.sizeMb = QStringLiteral("1.5");
        fields.fileUrl = QStringLiteral("http://127.0.0.1/files/original/cell.pdf");
        fields.itemId = QStringLiteral("101");
        fields.showDownload = true;
        return fields;
    }

    // The page on top of the root navigator, where book pages and "View all" lists are pushed.
    // Cards and the home are pushed onto f->tab instead.
    QWidget* rootTop() const { return f->root->currentPage(); }

    // The compact home in the tab, past its first full view, with the shelves loaded.
    HomeScreenComponent* openHome(bool loadShelves = true) {
        // Optionally loads both shelves' data before the screen is built, so the first view
        // already has it. It then waits up to two seconds for loading to end, and up to one second
        // for the provider's filter value to match the third button label. With English labels
        // "Book, Article, All", that value is "All". It returns nullptr on either timeout, so
        // every caller checks the result with QVERIFY.
        if (loadShelves) {
            awaitTask(recommendations()->fetchRecommendations());
            awaitTask(topPicks()->getTopPickBooks());
        }
        auto* screen = new HomeScreen();
        f->tab->push(screen);
        HomeScreenComponent* home = screen->component();
        if (!QTest::qWaitFor([home] { return !home->isLoading(); }, 2000))
            return nullptr;
        // The buttons choose their third label once shown.
        const QString third = home->filterButtons()->labels().value(2);
        if (!QTest::qWaitFor([this, third] { return this->home()->selectUserFilterValue == third; }, 1000))
            return nullptr;
        return home;
    }

    // Snapshots a navigator's stack from bottom (index 0) to top (depth - 1). The exit-dialog test
    // compares these snapshots before and after answering "No".
    static QList<QWidget*> pagesOf(const Navigator* navigator) {
        QList<QWidget*> pages;
        for (int i = 0; i < navigator->depth(); ++i)
            pages << navigator->pageAt(i);
        return pages;
    }

    // A click where a person would click: on whatever is drawn at that spot of the area.
    static void clickAt(QWidget* area, QPoint spot) {
        // childAt gives the topmost visible child under the spot, so the click reaches whatever is
        // drawn there now, for example a spinner that replaced an icon. When nothing is there, the
        // area itself is clicked. mapFrom turns the spot into the target's own coordinates, so the
        // click lands on the same point.
        QWidget* target = area->childAt(spot);
        if (!target)
            target = area;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(area, spot));
    }

    // Matches a shelf card by the title label's full text, not by the elided text it draws. A
    // title cut to six lines with an ellipsis still matches the string it was given.
    static ShowBooksWidget* shelfCard(HomeScreenComponent* screen, const QString& title) {
        for (ShowBooksWidget* card : screen->findChildren<ShowBooksWidget*>())
            if (static_cast<ElidedLabel*>(card->titleLabel())->fullText() == title)
                return card;
        return nullptr;
    }

    // Submits the way a person does, by setting the text and pressing Return. This lets the search
    // test check that an empty submission sends nothing.
    void submit(HomeScreenComponent* screen, const QString& text) {
        screen->searchField()->setText(text);
        QTest::keyClick(screen->searchField(), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase() {
        // The stored-record adapters are registered before the store is initialised on the
        // temporary path. cleanupTestCase closes every store handle at the end.
        registerStoredRecordAdapters();
        vorn::Vorn().init(m_store.path().toStdString());
    }
    void cleanupTestCase() { vorn::Vorn().closeAll(); }

    void init() {
        // The languages are the tests' own, whatever the machine's are.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        // Every store handle is closed before the directory is removed and recreated, so each test
        // starts on an empty store.
        vorn::Vorn().closeAll();
        QDir(m_store.path()).removeRecursively();
        QDir().mkpath(m_store.path());
        // A new fixture per test: the backend double gets a catalogue shelf, and the screens must
        // start, or the test stops here.
        f = std::make_unique<ScreenFixture>();
        f->backend.catalogue.addShelf(48);
        QVERIFY(f->startScreens());
        // The user's email is set so that events can carry its hash as "USER_ID_2". The
        // recommendation service is pointed at the fixture's cache, and event capture is switched
        // on; tests that reset the events call enableEvents again to keep capturing.
        f->providers.get<UserDataProvider>()->userDataModel->oEmail = kEmail.toStdString();
        recommendations()->recommendationService.cache = &f->cache;
        enableEvents();
    }
    void cleanup() {
        // The fixture goes first, then the recorded events. The languages and the current
        // localizations are set back to English because homeFilterButtons switches to other
        // languages.
        f.reset();
        AnalyticsEvents::resetForTesting();
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // ---- top picks ----

    void topPickGettersAndTheirDefaults() {
        // Item 101's backend JSON, with a sample link added under the access links. The second
        // item in the model holds only an "o:id", so every getter at index 1 has to fall back to
        // its default.
        Json full = f->backend.itemsJson({101}).at(0);
        full["o-module-access:links"]["samples"]["original"] = "http://x/sample.pdf";
        topPicks()->topPicksModel(
            Model::topPicksModelFromJson(Json::array({full, Json{{"o:id", 9}}}).dump()));
        // Two items: the full one and the bare one.
        QCOMPARE(topPicks()->count(), std::size_t(2));
        QCOMPARE(topPicks()->getBookId(0), QStringLiteral("101"));
        QVERIFY(topPicks()->getBookTitle(0) != QLatin1String("unknown"));
        QCOMPARE(topPicks()->getSample(0), QStringLiteral("http://x/sample.pdf"));
        QVERIFY(topPicks()->getLink(0).has_value());
        // The item without values, and a position outside the list.
        for (std::size_t i : {std::size_t(1), std::size_t(5)}) {
            QCOMPARE(topPicks()->getBookTitle(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getAuthorName(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getBookDescription(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getBookSubject(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->publicationType(i), QStringLiteral("article"));
            QCOMPARE(topPicks()->getTotalPages(i), QStringLiteral("0"));
            QCOMPARE(topPicks()->getBookSize(i), QStringLiteral("0.1"));
            QCOMPARE(topPicks()->getBooksThumbNail(i), QStringLiteral("assets/images/article.png"));
            QCOMPARE(topPicks()->getSample(i), QString());
            QVERIFY(!topPicks()->getLink(i));
        }
        // The bare item still reports its id, taken from its "o:id".
        QCOMPARE(topPicks()->getBookId(1), QStringLiteral("9"));
        // Dropping the model leaves count() at zero rather than failing.
        topPicks()->_topPicksModel.reset();
        QCOMPARE(topPicks()->count(), std::size_t(0));
    }

    // ---- the compact card ----

    void cardShowsCleanedTextsAndThePlaceholder_data() {
        // Three cover cases: none, the placeholder path itself, and a real address. The first two
        // both show the placeholder; the address is shown unchanged.
        QTest::addColumn<std::optional<QString>>("cover");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no cover") << std::optional<QString>() << "assets/images/article.png";
        QTest::newRow("the placeholder")
            << std::optional<QString>("assets/images/article.png") << "assets/images/article.png";
        QTest::newRow("an address") << std::optional<QString>("http://x/c.jpg") << "http://x/c.jpg";
    }
    void cardShowsCleanedTextsAndThePlaceholder() {
        QFETCH(std::optional<QString>, cover);
        QFETCH(QString, shown);
        SearchSuggestionsBooks::Fields fields = item101();
        fields.coverUrl = cover;
        auto* card = showCard(fields);
        QCOMPARE(card->shownCover(), shown);
        // Collects the full, unelided text of every label on the card, so the check does not
        // depend on how wide the card is.
        QStringList texts;
        for (auto* label : card->findChildren<ElidedLabel*>())
            texts << label->fullText();
        QVERIFY(texts.contains(QStringLiteral("Cell Biology")));
        QVERIFY(texts.contains(QStringLiteral("No description")));
        // The action control exists only while showDownload is set; a second card without it has
        // none.
        QVERIFY(card->actionControl());
        fields.showDownload = false;
        QVERIFY(!showCard(fields)->actionControl());
    }

    // The heart of an item that is not a favourite adds it, then logs "tdl_favorite"; an item that
    // is one already gets "Already favourite" and nothing is logged or sent.
    void heartAddsTheFavouriteThenLogs() {
        auto* card = showCard(item101());
        // The task is kept rather than awaited at once, so the busy state can be checked while the
        // request is still open.
        auto tapping = card->tapHeart();
        QVERIFY(card->isHeartBusy());
        awaitTask(std::move(tapping));
        QVERIFY(!card->isHeartBusy());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        // Exactly one POST to the annotations endpoint adds the favourite.
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].name, QStringLiteral("tdl_favorite"));
        QCOMPARE(events[0].parameters.value("title_name").toString(), QStringLiteral("Cell Biology"));
        QCOMPARE(events[0].parameters.value("title_author").toString(), QStringLiteral("A. Author"));
        // The event's "USER_ID_2" must equal the SHA-256 helper's result for the same email set in
        // init(), and the user property USER_ID must be the demo account's id.
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
        QVERIFY(AnalyticsEvents::calls().contains(QStringLiteral("setUserProperty USER_ID=") +
                                                  QString::number(BackendDouble::demoAccount().id)));

        // The capture is cleared and switched on again, so only the second tap's events are
        // counted.
        AnalyticsEvents::resetForTesting();
        enableEvents();
        // The item is now a favourite: the second tap only shows a toast, and the POST count stays
        // at one.
        awaitTask(card->tapHeart());
        QCOMPARE(f->lastToast(), QStringLiteral("Already favourite"));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);
        QVERIFY(loggedEvents().isEmpty());
    }

    // "tdl_favorite" goes out at the tap: while the backend still keeps the heart's spinner
    // turning, and also when it then refuses the favourite.
    void heartLogsAtTheTap() {
        // The annotations endpoint answers 500 after a one-second delay, so the heart stays busy
        // long enough to check that the event was already logged.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}").after(1000), 1);
        auto* card = showCard(item101());
        auto tapping = card->tapHeart();
        // The event is logged before the task is awaited, that is, at the tap itself.
        QCOMPARE(eventNames(loggedEvents()), QStringList{"tdl_favorite"});
        QVERIFY(card->isHeartBusy());
        awaitTask(std::move(tapping));
        QVERIFY(!card->isHeartBusy());
        // QTRY is used because the refused favourite may only be cleared some time after the task
        // ends.
        QTRY_VERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        // The refusal adds no second event and takes nothing back.
        QCOMPARE(eventNames(loggedEvents()), QStringList{"tdl_favorite"});
    }

    // The card's sizes follow the window's width: the title 4 % high and 45 % wide, the
    // description 3.7 % high and running down to the card's foot (not cut after a fixed number of
    // lines), with nothing drawn past the card.
    void cardSizesFollowTheWindow_data() {
        // Three window sizes; every expected size is a fraction of the window's width.
        QTest::addColumn<QSize>("window");
        QTest::newRow("430 x 900") << QSize(430, 900);
        QTest::newRow("360 x 780") << QSize(360, 780);
        QTest::newRow("520 x 1100") << QSize(520, 1100);
    }
    void cardSizesFollowTheWindow() {
        QFETCH(QSize, window);
        // The window is resized before the card is built, so the card's sizes come from the new
        // width.
        f->window.resize(window);
        SearchSuggestionsBooks::Fields fields = item101();
        // Twelve repeats make the description far longer than the card can hold, which tests where
        // it stops.
        fields.description =
            QStringLiteral("Bones and muscles of the human body, chapter by chapter. ").repeated(12);
        // A list's cell: the window less its margins, 0.26 of its height.
        auto* card = showCard(fields, QSize(qRound(0.94 * window.width()), qRound(0.26 * window.height())));
        ElidedLabel* title = nullptr;
        ElidedLabel* description = nullptr;
        // The two labels are told apart by their full texts: the cleaned title, and the
        // description's first word.
        for (ElidedLabel* label : card->findChildren<ElidedLabel*>()) {
            if (label->fullText() == QLatin1String("Cell Biology"))
                title = label;
            else if (label->fullText().startsWith(QLatin1String("Bones")))
                description = label;
        }
        QVERIFY(title && description);
        QTRY_COMPARE(title->font().pixelSize(), qRound(0.04 * window.width()));
        QVERIFY(title->font().bold());
        QCOMPARE(description->font().pixelSize(), qRound(0.037 * window.width()));
        QTRY_COMPARE(title->width(), qRound(0.45 * window.width()));
        // More than four lines means the description is not cut at a fixed line count. The empty
        // overflow and the bottom check show it still ends inside the card.
        QTRY_VERIFY(shownLineCount(description) > 4);
        QCOMPARE(labelOverflow(description), QString());
        QVERIFY(description->mapTo(card, QPoint(0, description->height())).y() <= card->height());
        // Every visible part's bottom edge must lie within the card's height. The part's
        // objectName is printed when one sticks out.
        for (QWidget* part : card->findChildren<QWidget*>())
            if (part->isVisible())
                QVERIFY2(part->mapTo(card, QPoint(0, part->height())).y() <= card->height(),
                         qPrintable(part->objectName()));
    }

    // On the shelf the cover stands in a grey frame with rounded corners; in a list it stands
    // bare, from the card's very edge.
    void cardCoverFrame_data() {
        QTest::addColumn<bool>("shelf");
        QTest::newRow("list") << false;
        QTest::newRow("shelf") << true;
    }
    void cardCoverFrame() {
        QFETCH(bool, shelf);
        // A fixed window and card size, so the frame's pixels sit at predictable spots.
        f->window.resize(430, 900);
        SearchSuggestionsBooks::Fields fields = item101();
        fields.isShelfCard = shelf;
        auto* card = showCard(fields, QSize(404, 234));
        auto* cover = card->findChild<CustomNetworkImage*>();
        QVERIFY(cover);
        // The grab waits until the cover has stopped loading, so the picture holds its final
        // state.
        QTRY_VERIFY(cover->state() != CustomNetworkImage::State::Loading);
        const QPoint corner = cover->mapTo(card, QPoint(0, 0));
        if (!shelf) {
            // In a list the cover's top-left corner is the card's own origin.
            QCOMPARE(corner, QPoint(0, 0));
            return;
        }
        // On the shelf the cover is inset from both edges, leaving room for the frame.
        QVERIFY(corner.x() > 0 && corner.y() > 0);
        const QImage shot = card->grab().toImage();
        // The row through the cover's middle, where the frame's straight left side is drawn.
        const int middle = corner.y() + cover->height() / 2;
        // A pixel counts as the frame's colour when the sum of its three channel distances from
        // the reference colour is under 60.
        const auto grey = [&shot](int x, int y) {
            const QColor c = shot.pixelColor(x, y);
            return qAbs(c.red() - 0xA3) + qAbs(c.green() - 0xA3) + qAbs(c.blue() - 0xAB) < 60;
        };
        QVERIFY(grey(0, middle) || grey(1, middle)); // the frame's straight side
        QVERIFY(!grey(0, 0) && !grey(1, 1));         // cut off by the rounded corner
        QVERIFY(!grey(3, middle));                   // a line, not a grey fill
    }

    // While an action runs, a tap where its spinner stands neither runs the action again nor
    // falls through to the card's own tap (the book page, or on the shelf the reader).
    void aTapOnASpinnerDoesNothing_data() {
        // One row per action control. "delete" exists only on a shelf card that is allowed to
        // delete.
        QTest::addColumn<QString>("control");
        QTest::newRow("heart") << "heart";
        QTest::newRow("download") << "download";
        QTest::newRow("delete on the shelf") << "delete";
    }
    void aTapOnASpinnerDoesNothing() {
        QFETCH(QString, control);
        // Each action stays busy a while: the backend answers late and the reader opens late.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}").after(500), 1);
        f->backend.setOverride(QStringLiteral("downloads"), DoubleAnswer::json(500, "{}").after(500), 1);
        f->openDelayMs = 500;
        SearchSuggestionsBooks::Fields fields = item101();
        // The delete control needs a shelf card with showDelete, a list kind that calls the
        // server, a list position and a real download id from the backend.
        if (control == QLatin1String("delete")) {
            fields.isShelfCard = true;
            fields.showDelete = true;
            fields.listKind = QStringLiteral("noSearch");
            fields.shelfIndex = 0;
            fields.downloadId = QString::number(f->backend.addDownload(BackendDouble::demoAccount().id, 101));
        }
        auto* card = showCard(fields);
        int cardTaps = 0;
        // The card's own tap must stay at zero: no tap may fall through to it.
        card->setOnTap([&cardTaps] { ++cardTaps; });
        // The heart has its own icon; download and delete share the action control.
        IconTap* icon = control == QLatin1String("heart") ? card->heart() : card->actionControl();
        // The centre of the icon, in the card's coordinates, so both clicks hit the same point.
        const QPoint spot = icon->mapTo(card, icon->rect().center());
        const auto busy = [card, control] {
            return control == QLatin1String("heart")      ? card->isHeartBusy()
                   : control == QLatin1String("download") ? card->isDownloading()
                                                          : card->isDeleting();
        };
        // The first click starts the action. The icon is then hidden, but something (the spinner)
        // is drawn at the spot, so the second click lands on it.
        clickAt(card, spot);
        QVERIFY(busy());
        QVERIFY(!icon->isVisible());
        QVERIFY(card->childAt(spot));
        // This second click, while the action is busy, must neither repeat the action nor reach
        // the card.
        clickAt(card, spot);
        QTRY_VERIFY(!busy());
        QCOMPARE(cardTaps, 0);
        // Only the download opens a book, once, from the first click.
        QCOMPARE(f->opened.size(), control == QLatin1String("download") ? 1 : 0);
        // The counts show the action ran exactly once: one favourite POST for the heart and one
        // download DELETE for the delete.
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), control == QLatin1String("heart") ? 1 : 0);
        QCOMPARE(f->requestsTo("/api/downloads/" + fields.downloadId.value_or(QString()).toUtf8(), "DELETE"),
                 control == QLatin1String("delete") ? 1 : 0);
    }

    // In a favourites list the heart removes the favourite by the id it was given.
    void heartInAFavouritesListRemoves_data() {
        // A live favourite is removed with a confirming toast. An id with no annotation behind it
        // gets the server toast instead.
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a favourite") << true << "Marked as Unfavorite";
        QTest::newRow("no longer one") << false << "Server is not responding";
    }
    void heartInAFavouritesListRemoves() {
        QFETCH(bool, favourite);
        QFETCH(QString, toast);
        int annotation = 0;
        // The backend annotation's id becomes the card's itemId, because in a favourites list the
        // heart removes by the id it was given.
        if (favourite)
            annotation = f->backend.addAnnotation(BackendDouble::demoAccount().id,
                                                  QStringLiteral("bookmarking"), "1", "fav", {101});
        // The favourites are read so the provider knows item 101 before the card is tapped.
        awaitTask(favourites()->getFavoriteItemList(true));
        SearchSuggestionsBooks::Fields fields = item101();
        fields.isFavouriteList = true;
        fields.isFavourite = true;
        fields.itemId = favourite ? QString::number(annotation) : QStringLiteral("4242");
        auto* card = showCard(fields);
        awaitTask(card->tapHeart());
        QTRY_COMPARE(f->lastToast(), toast);
        // Either way item 101 is not a favourite afterwards. The add path was never taken, so
        // there is no "Already favourite" toast, and removal logs no event.
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(!f->toasts().contains(QStringLiteral("Already favourite")));
        QVERIFY(loggedEvents().isEmpty());
    }

    // The download logs "tdl_download" and opens the book with the card's values; without a file
    // address it says so, opens nothing and logs nothing.
    void downloadLogsThenOpens_data() {
        // With and without a file address.
        QTest::addColumn<bool>("withFile");
        QTest::newRow("with a file") << true;
        QTest::newRow("without") << false;
    }
    void downloadLogsThenOpens() {
        QFETCH(bool, withFile);
        SearchSuggestionsBooks::Fields fields = item101();
        if (!withFile)
            fields.fileUrl.reset();
        // Records the desktop flag of each open, to prove the compact reader was chosen.
        QList<bool> desktopReader;
        // Replaces the reader: it records the opening, waits 50 ms so the busy state can be seen,
        // and reports success.
        BookOpener::setReaderRoad(
            [this, &desktopReader](QWidget*, BookOpening book, bool isDesktopPDF) -> QCoro::Task<bool> {
                f->opened.append(book);
                desktopReader.append(isDesktopPDF);
                co_await QCoro::sleepFor(std::chrono::milliseconds(50));
                co_return true;
            });
        auto* card = showCard(fields);
        auto tapping = card->tapDownload();
        // Without a file address the card never becomes busy; it fails before starting.
        QCOMPARE(card->isDownloading(), withFile);
        awaitTask(std::move(tapping));
        QVERIFY(!card->isDownloading());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        if (!withFile) {
            QVERIFY(f->opened.isEmpty());
            QCOMPARE(f->lastToast(), QStringLiteral("No response from server"));
            QVERIFY(events.isEmpty());
            return;
        }
        QCOMPARE(f->opened.size(), 1);
        QCOMPARE(desktopReader, QList<bool>{false}); // the compact reader
        const BookOpening& book = f->opened[0];
        QCOMPARE(book.title, QStringLiteral("Cell Biology"));
        QCOMPARE(book.bookId, QStringLiteral("101"));
        // The opening carries the card's defaults: subject "unknown", zero pages, the description
        // fallback and the placeholder thumbnail, since item101 sets none of them.
        QCOMPARE(book.subject, QStringLiteral("unknown"));
        QCOMPARE(book.totalPages, QStringLiteral("0"));
        QCOMPARE(book.description, QStringLiteral("No description"));
        QCOMPARE(book.thumbnail, QStringLiteral("assets/images/article.png"));
        // One "tdl_download" event, carrying both the account id and the hashed email.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].name, QStringLiteral("tdl_download"));
        QCOMPARE(events[0].parameters.value("userID").toString(),
                 QString::number(BackendDouble::demoAccount().id));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
    }

    // Without the events interface the download still opens the book and the heart still ends.
    void actionsGoOnWithoutEvents() {
        // The events are reset without calling enableEvents, so nothing is captured. Both actions
        // must still finish normally.
        AnalyticsEvents::resetForTesting();
        auto* card = showCard(item101());
        awaitTask(card->tapDownload());
        QCOMPARE(f->opened.size(), 1);
        awaitTask(card->tapHeart());
        QVERIFY(!card->isHeartBusy());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(loggedEvents().isEmpty());
    }

    // The shelf card's delete removes the download through its list and then the stored copy of
    // its own item, never the stored book at its list position.
    void shelfDeleteRemovesOnlyItsOwnCopy_data() {
        // Only the four listed kinds call the server to delete; any other kind removes only the
        // stored copy.
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<bool>("serverCall");
        QTest::newRow("noSearch") << "noSearch" << true;
        QTest::newRow("all") << "all" << true;
        QTest::newRow("book") << "book" << true;
        QTest::newRow("article") << "article" << true;
        QTest::newRow("another kind") << "elsewhere" << false;
    }
    void shelfDeleteRemovesOnlyItsOwnCopy() {
        QFETCH(QString, listKind);
        QFETCH(bool, serverCall);
        // Stores 101, 102 and 103. Removing the wrong one would show in the ids left over.
        for (const char* id : {"101", "102", "103"})
            awaitTask(home()->addSingleItemDatabase(storedBook(id)));
        // The backend download belongs to item 102, the card's item.
        const int download = f->backend.addDownload(BackendDouble::demoAccount().id, 102);
        SearchSuggestionsBooks::Fields fields = item101();
        fields.itemId = QStringLiteral("102");
        fields.isShelfCard = true;
        fields.showDelete = true;
        fields.shelfIndex = 0; // the first entry of its list; the stored book 101 is first offline
        fields.downloadId = QString::number(download);
        fields.listKind = listKind;
        auto* card = showCard(fields);
        QCOMPARE(card->actionControl()->objectName(), QStringLiteral("delete"));
        // The card shows itself busy only when a server call is made.
        auto deleting = card->tapDelete();
        if (serverCall)
            QVERIFY(card->isDeleting());
        awaitTask(std::move(deleting));
        QVERIFY(!card->isDeleting());
        // 102 is gone and 101, at the card's list position 0, stays, so the removal went by item
        // id and not by position.
        QCOMPARE(storedIds(*home()), (QStringList{"101", "103"}));
        // One DELETE for the server kinds and none for the other kind; the delete logs no event.
        QCOMPARE(f->requestsTo("/api/downloads/" + QByteArray::number(download), "DELETE"),
                 serverCall ? 1 : 0);
        QVERIFY(loggedEvents().isEmpty());
    }

    // A tap on a shelf card opens the book (the large spinner meanwhile) and logs nothing.
    void shelfTapOpens() {
        SearchSuggestionsBooks::Fields fields = item101();
        fields.isShelfCard = true;
        // showDownload is set on purpose: a shelf card ignores it and has no action control.
        fields.showDownload = true; // the shelf has no download control
        // Opening takes 50 ms, so isOpening can be seen as true before the task ends.
        f->openDelayMs = 50;
        auto* card = showCard(fields);
        QVERIFY(!card->actionControl());
        auto opening = card->tapCard();
        QVERIFY(card->isOpening());
        awaitTask(std::move(opening));
        QVERIFY(!card->isOpening());
        QCOMPARE(f->opened.size(), 1);
        QVERIFY(loggedEvents().isEmpty());
    }

    // ---- "View all" ----

    void viewAllWidgetTapsAnywhere() {
        // Counts the row's taps, which the callback increments.
        int taps = 0;
        auto* page = new QWidget;
        auto* row = new ViewAllWidget(
            QStringLiteral("Top Picks"), [&taps] { ++taps; }, page);
        row->resize(400, 40);
        f->tab->push(page);
        QCOMPARE(row->linkLabel()->text(), QStringLiteral("View all >"));
        // One click at the far left and one at the far right both count, so the whole row is
        // tappable, not only the link.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(390, 20));
        QCOMPARE(taps, 2);
    }

    // Every item, unfiltered, once the favourites were read again; a tap opens the book page and
    // logs nothing.
    void viewAllListsEveryItem_data() {
        // The same list screen, built for recommendations or for top picks.
        QTest::addColumn<bool>("showRecommendations");
        QTest::newRow("recommendations") << true;
        QTest::newRow("top picks") << false;
    }
    void viewAllListsEveryItem() {
        QFETCH(bool, showRecommendations);
        awaitTask(recommendations()->fetchRecommendations());
        awaitTask(topPicks()->getTopPickBooks());
        // The filter is set to "Book", yet the list must show the provider's full count, so the
        // list does not follow the filter.
        home()->setSelectUserFilterValue(QStringLiteral("Book"));
        const int count = int(showRecommendations ? recommendations()->count() : topPicks()->count());
        QVERIFY(count > 1);
        const QString firstId =
            showRecommendations ? recommendations()->getBookId(0) : topPicks()->getBookId(0);
        // The first item is made a favourite on the backend before the list reads favourites, so
        // its card must show as one.
        f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("bookmarking"), "1", "fav",
                                 {firstId.toInt()});
        auto* screen = new ViewAll(showRecommendations);
        // The screen is loading from construction, before it is shown.
        QVERIFY(screen->isLoading());
        f->root->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->list()->count(), count);
        QTRY_VERIFY(screen->list()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->list()->cellAt(0));
        QCOMPARE(card->fields().itemId, firstId);
        QVERIFY(card->fields().isFavourite);
        // The list's cards carry no item type and no sample, but do offer the download.
        QCOMPARE(card->fields().itemType, QString());
        QCOMPARE(card->fields().sampleUrl, QString());
        QVERIFY(card->fields().showDownload);
        // A click near the card's bottom centre opens the book page on the root navigator.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 5));
        QTRY_VERIFY(qobject_cast<BookPageComponents*>(rootTop()));
        const BookPageComponents::Fields& page = qobject_cast<BookPageComponents*>(rootTop())->fields();
        QCOMPARE(page.bookId, firstId);
        QCOMPARE(page.sampleLink, QString());
        QVERIFY(page.showFavourite);
        QVERIFY(loggedEvents().isEmpty());
        // Back on the list, the favourites are read again.
        f->root->pop();
        // After the book page is popped, the list becomes fully visible again, which is when it
        // reads the favourites anew.
        QTRY_VERIFY(FullVisibilityWatcher::isFullyVisible(screen));
    }

    // Top picks that never loaded give a list with nothing in it.
    void viewAllWithoutTopPicksIsEmpty() {
        // Top picks were never fetched in this test, so the list is built from nothing.
        auto* screen = new ViewAll(false);
        f->root->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->list()->count(), 0);
        // The app bar still offers a back button on the empty list.
        QVERIFY(screen->appBar()->backButton());
    }

    // ---- the compact home ----

    // The content area: the spinner before the first full view, the results (or their empty texts)
    // while the field holds text, submitted or not, and the shelves otherwise.
    void homeContentPrecedence_data() {
        // Each row gives the field text, the filter label, the three result lists, the loader
        // state, and the expected content and empty text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("all");
        QTest::addColumn<QList<int>>("books");
        QTest::addColumn<QList<int>>("articles");
        QTest::addColumn<bool>("loader");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("empty");
        using C = HomeScreenComponent::Content;
        // In "no book" the filter is "Book" and the book list is empty, even though "all" has 107.
        // In "results" the filter is "Article" and the article list holds 107, so one result is
        // shown. While the search runs, text gives the spinner, but an empty field still shows the
        // shelves.
        const QList<int> none;
        QTest::newRow("empty field: shelves")
            << ""
            << "All" << QList<int>{101} << none << none << false << int(C::Shelves) << "";
        QTest::newRow("text without results")
            << "anat"
            << "All" << none << none << none << false << int(C::EmptyText) << "No data found";
        QTest::newRow("no book") << "anat"
                                 << "Book" << QList<int>{107} << none << QList<int>{107} << false
                                 << int(C::EmptyText) << "No book found";
        QTest::newRow("no article") << "anat"
                                    << "Article" << QList<int>{101} << QList<int>{101} << none << false
                                    << int(C::EmptyText) << "No article found";
        QTest::newRow("results") << "anat"
                                 << "Article" << QList<int>{101, 107} << QList<int>{101} << QList<int>{107}
                                 << false << int(C::Results) << "";
        QTest::newRow("search running")
            << "anat"
            << "All" << QList<int>{101} << none << none << true << int(C::Spinner) << "";
        QTest::newRow("search running, empty field")
            << ""
            << "All" << none << none << none << true << int(C::Shelves) << "";
    }
    void homeContentPrecedence() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QList<int>, all);
        QFETCH(QList<int>, books);
        QFETCH(QList<int>, articles);
        QFETCH(bool, loader);
        QFETCH(int, content);
        QFETCH(QString, empty);
        auto* page = new HomeScreen();
        // Before it is shown the home shows the spinner, which is its content before the first
        // full view.
        QCOMPARE(page->component()->shownContent(), HomeScreenComponent::Content::Spinner);
        f->tab->push(page);
        HomeScreenComponent* screen = page->component();
        QTRY_VERIFY(!screen->isLoading());
        // The filter settles on "All", the third English label, before the test sets its own.
        QTRY_COMPARE(home()->selectUserFilterValue, QStringLiteral("All"));
        auto* search = f->providers.get<SearchItemProvider>();
        // Builds a search model from the backend's JSON for the given ids, so each list can be
        // filled directly.
        auto items = [this](const QList<int>& ids) {
            return Model::searchItemModelFromJson(f->backend.itemsJson(ids).dump());
        };
        search->setSearchedItemList(items(all));
        search->setSearchedBookItemList(items(books));
        search->setSearchedArticleItemList(items(articles));
        // The loader flag stands for a search that is still running.
        search->setLoader(loader);
        home()->setSelectUserFilterValue(label);
        // Only the text is set; nothing is submitted, and the content still follows the text.
        screen->searchField()->setText(text);
        QTRY_COMPARE(int(screen->shownContent()), content);
        if (!empty.isEmpty())
            QCOMPARE(screen->emptyText(), empty);
        // Under the "Article" filter only index 0 of the article list is shown.
        if (content == int(HomeScreenComponent::Content::Results))
            QCOMPARE(screen->shownResults(), std::vector<std::size_t>{0}); // the article only
        // The loader is switched off once the row is checked.
        search->setLoader(false);
    }

    // The shelves keep the items of the chosen type; a shelf with items of which none passes says
    // so; recommendations that never came say the server broke, top picks leave an empty row.
    void homeShelvesFollowTheChoice_data() {
        // Which items are recommended, whether top picks loaded, the filter label, and each
        // shelf's expected card count and text.
        QTest::addColumn<QList<int>>("recommended");
        QTest::addColumn<bool>("topPicksLoaded");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("recommendationCards");
        QTest::addColumn<QString>("recommendationText");
        QTest::addColumn<int>("topPickCards");
        QTest::addColumn<QString>("topPickText");
        // The same three items give 3 cards for "All", 2 for "Book" and 1 for "Article". Top picks
        // give 4, or none with "No Top Picks Books" under "Article". The "Livre" row expects the
        // same top-pick count as the "Book" row.
        QTest::newRow("all") << QList<int>{105, 107, 111} << true << "All" << 3 << "" << 4 << "";
        QTest::newRow("books") << QList<int>{105, 107, 111} << true << "Book" << 2 << "" << 4 << "";
        QTest::newRow("articles") << QList<int>{105, 107, 111} << true << "Article" << 1 << "" << 0
                                  << "No Top Picks Books";
        QTest::newRow("no recommended book")
            << QList<int>{107, 108} << true << "Livre" << 0 << "No Recommendation Books" << 4 << "";
        QTest::newRow("nothing loaded") << QList<int>{} << false << "All" << 0 << "Server broke" << 0 << "";
    }
    void homeShelvesFollowTheChoice() {
        QFETCH(QList<int>, recommended);
        QFETCH(bool, topPicksLoaded);
        QFETCH(QString, label);
        QFETCH(int, recommendationCards);
        QFETCH(QString, recommendationText);
        QFETCH(int, topPickCards);
        QFETCH(QString, topPickText);
        f->backend.recommendedItems = recommended;
        // Recommendations are fetched only when some are set, and top picks only when asked. The
        // "nothing loaded" row leaves both unfetched.
        if (!recommended.isEmpty())
            awaitTask(recommendations()->fetchRecommendations());
        if (topPicksLoaded)
            awaitTask(topPicks()->getTopPickBooks());
        // openHome(false), because this test decided itself what is loaded.
        HomeScreenComponent* screen = openHome(false);
        QVERIFY(screen);
        home()->setSelectUserFilterValue(label);
        QTRY_COMPARE(int(screen->shownRecommendations().size()), recommendationCards);
        QCOMPARE(int(screen->shownTopPicks().size()), topPickCards);
        QCOMPARE(screen->shownContent(), HomeScreenComponent::Content::Shelves);
        // isVisibleTo checks the text's own visibility within the screen, independent of whether
        // the window is shown.
        QCOMPARE(screen->recommendationsText()->isVisibleTo(screen), !recommendationText.isEmpty());
        if (!recommendationText.isEmpty())
            QCOMPARE(screen->recommendationsText()->text(), recommendationText);
        QCOMPARE(screen->topPicksText()->isVisibleTo(screen), !topPickText.isEmpty());
        if (!topPickText.isEmpty())
            QCOMPARE(screen->topPicksText()->text(), topPickText);
        QVERIFY(loggedEvents().isEmpty()); // building logs nothing
    }

    // A shelf's cover card gives a long title six lines where the row has the room.
    void homeShelfTitlesTakeSixLines() {
        // A tall window gives the row room for six title lines.
        f->window.resize(430, 1800);
        // Thirty repeats make a title far longer than six lines.
        const QString title = QStringLiteral("Anatomy and physiology ").repeated(30).trimmed();
        Json pick = f->backend.itemsJson({102}).at(0);
        // The first title value in the item's JSON is replaced before the model is built.
        pick["dcterms:title"][0]["@value"] = title.toStdString();
        topPicks()->topPicksModel(Model::topPicksModelFromJson(Json::array({pick}).dump()));
        HomeScreenComponent* screen = openHome(false);
        QVERIFY(screen);
        ShowBooksWidget* card = nullptr;
        // The assignment inside QTRY keeps the card found on the passing attempt.
        QTRY_VERIFY((card = shelfCard(screen, title)));
        QTRY_COMPARE(shownLineCount(card->titleLabel()), 6);
        // The sixth line ends in the ellipsis character, so the title was cut rather than shown
        // whole.
        QVERIFY(card->titleLabel()->text().endsWith(QChar(0x2026)));
    }

    // "View all" of the recommendations needs them; that of the top picks always opens.
    void homeViewAllLinks() {
        // Recommendations are not loaded here, so their link must refuse.
        HomeScreenComponent* screen = openHome(false);
        QVERIFY(screen);
        QWidget* before = rootTop();
        screen->recommendationsLink()->tap();
        // The refusal shows a toast and pushes nothing.
        QCOMPARE(f->lastToast(), QStringLiteral("Server is not responding"));
        QCOMPARE(rootTop(), before);
        // The top picks' link opens its list even with nothing loaded.
        screen->topPicksLink()->tap();
        QVERIFY(qobject_cast<ViewAll*>(rootTop()));
        QVERIFY(!qobject_cast<ViewAll*>(rootTop())->showRecommendations());
        f->root->pop();
        // Once recommendations are fetched, their link opens the list for recommendations.
        awaitTask(recommendations()->fetchRecommendations());
        screen->recommendationsLink()->tap();
        QVERIFY(qobject_cast<ViewAll*>(rootTop()));
        QVERIFY(qobject_cast<ViewAll*>(rootTop())->showRecommendations());
    }

    // A shelf's card opens the book page, then logs "tdl_click"; a recommendation's click type is
    // its own type, a top pick's "book", and only the top pick hands its sample on.
    void homeShelfTapOpensThenLogs_data() {
        // Two recommendations of different types and one top pick; the click type follows the row.
        QTest::addColumn<bool>("topPick");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("clickType");
        QTest::newRow("recommended book") << false << 105 << "book";
        QTest::newRow("recommended article") << false << 107 << "article";
        QTest::newRow("top pick") << true << 102 << "book";
    }
    void homeShelfTapOpensThenLogs() {
        QFETCH(bool, topPick);
        QFETCH(int, item);
        QFETCH(QString, clickType);
        HomeScreenComponent* screen = openHome();
        QVERIFY(screen);
        // Searches for the item's position in its shelf by id, since the test knows the id and not
        // the index.
        std::size_t index = 0;
        const std::size_t count = topPick ? topPicks()->count() : recommendations()->count();
        while (index < count && (topPick ? topPicks()->getBookId(index)
                                         : recommendations()->getBookId(index)) != QString::number(item))
            ++index;
        QVERIFY(index < count);
        // Opening the home logged nothing, so the only event afterwards comes from the tap.
        QVERIFY(loggedEvents().isEmpty());
        if (topPick)
            screen->openTopPick(index);
        else
            screen->openRecommendation(index);
        auto* page = qobject_cast<BookPageComponents*>(rootTop());
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, QString::number(item));
        // Only a top pick passes its sample on; a recommendation passes an empty one.
        QCOMPARE(page->fields().sampleLink, topPick ? topPicks()->getSample(index) : QString());
        // The page is asked to show the favourite and to check it.
        QVERIFY(page->fields().showFavourite && page->fields().testFavourite);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_click"});
        QCOMPARE(events[0].parameters.value("click_type").toString(), clickType);
        // The event's title and author are the ones the book page received.
        QCOMPARE(events[0].parameters.value("title_name").toString(), page->fields().bookTitle);
        QCOMPARE(events[0].parameters.value("title_author").toString(), page->fields().authorName);
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Home"));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
    }

    // A submission runs the three searches, re-reads the favourites and logs one "tdl_search";
    // an empty one does nothing.
    void homeSearchRunsThreeThenLogs() {
        HomeScreenComponent* screen = openHome();
        QVERIFY(screen);
        // Requests made while opening the home are cleared, so only the submissions are counted.
        f->backend.clearRequests();
        // An empty submission: after 50 ms no item request has been made and no event logged.
        submit(screen, QString());
        QTest::qWait(50);
        QCOMPARE(f->requestsTo("/api/items"), 0);
        QVERIFY(loggedEvents().isEmpty());
        // Under the "Article" filter the event's search_type is "article".
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        screen->searchField()->setText(QStringLiteral("Tamsel"));
        awaitTask(screen->submit(QStringLiteral("Tamsel")));
        auto* search = f->providers.get<SearchItemProvider>();
        QVERIFY(!search->searchedItemList.empty());
        QVERIFY(!search->searchedBookItemList.empty());
        QVERIFY(!search->searchedArticleItemList.empty());
        // Three item requests, one each for all items, books and articles; all three lists came
        // back non-empty.
        QCOMPARE(f->requestsTo("/api/items"), 3);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_search"});
        QCOMPARE(events[0].parameters.value("search_term").toString(), QStringLiteral("Tamsel"));
        QCOMPARE(events[0].parameters.value("search_type").toString(), QStringLiteral("article"));
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Home"));
        // The search also sets the analytics user id to the demo account's id.
        QVERIFY(AnalyticsEvents::calls().contains(QStringLiteral("setUserId ") +
                                                  QString::number(BackendDouble::demoAccount().id)));
        QTRY_COMPARE(screen->shownContent(), HomeScreenComponent::Content::Results);

        // The favourites are read again with each search: a result made a favourite elsewhere
        // meanwhile shows its orange heart once the next search has answered (the cached list
        // having gone stale).
        const auto firstCard = [screen] {
            // The first result's card, or null while the lazy list has not built it yet.
            return qobject_cast<SearchSuggestionsBooks*>(screen->resultsList()->cellAt(0));
        };
        QTRY_VERIFY(firstCard());
        QVERIFY(!firstCard()->fields().isFavourite);
        // The first result is made a favourite on the backend directly, without going through the
        // home.
        f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("bookmarking"), "1", "fav",
                                 {firstCard()->fields().itemId.toInt()});
        f->now = f->now.addDays(2); // the cached favourites have gone stale
        // The next search reads the favourites again, and the same card then shows as a favourite.
        awaitTask(screen->submit(QStringLiteral("Tamsel")));
        QTRY_VERIFY(firstCard() && firstCard()->fields().isFavourite);
    }

    // A result opens its page with the list's values, then logs the choice as its click type.
    void homeResultTapOpensThenLogsTheChoice() {
        HomeScreenComponent* screen = openHome();
        QVERIFY(screen);
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        screen->searchField()->setText(QStringLiteral("Tamsel"));
        awaitTask(screen->submit(QStringLiteral("Tamsel")));
        QTRY_COMPARE(screen->shownContent(), HomeScreenComponent::Content::Results);
        QTRY_VERIFY(screen->resultsList()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->resultsList()->cellAt(0));
        QVERIFY(card);
        // Under the "Article" filter the result carries the item type "article" and offers the
        // download.
        QCOMPARE(card->fields().itemType, QStringLiteral("article"));
        QVERIFY(card->fields().showDownload);
        QCOMPARE(eventNames(loggedEvents()), QStringList{"tdl_search"});
        // The search's event is cleared so the click's event stands alone.
        AnalyticsEvents::resetForTesting();
        enableEvents();
        // A click near the card's foot opens the page with the list's values: the same id, type
        // "article" and no sample.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 5));
        auto* page = qobject_cast<BookPageComponents*>(rootTop());
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, card->fields().itemId);
        QCOMPARE(page->fields().publicationType, QStringLiteral("article"));
        QCOMPARE(page->fields().sampleLink, QString());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_click"});
        QCOMPARE(events[0].parameters.value("click_type").toString(), QStringLiteral("article"));
    }

    // "Load more" appends the next results after the ones shown, and is the last cell.
    void homeLoadMoreAppends() {
        HomeScreenComponent* screen = openHome();
        QVERIFY(screen);
        screen->searchField()->setText(QStringLiteral("Tamsel"));
        awaitTask(screen->submit(QStringLiteral("Tamsel")));
        auto* search = f->providers.get<SearchItemProvider>();
        // The first page holds exactly one page size of results, which is when "Load more" is
        // offered.
        const std::size_t before = search->searchedItemList.size();
        QCOMPARE(int(before), SearchItemProvider::searchPageSize);
        // The first result's id is kept to check that the next page is appended rather than
        // replacing the list.
        const std::optional<std::int64_t> firstId = search->searchedItemList.front().oId;
        QTRY_VERIFY(screen->loadMoreShown());
        // One cell more than the shown results: the "Load more" cell at the end.
        QTRY_COMPARE(screen->resultsList()->count(), int(screen->shownResults().size()) + 1);
        // The last cell is scrolled into view, because the lazy list only builds cells when
        // needed.
        screen->resultsList()->ensureVisible(screen->resultsList()->count() - 1);
        QTRY_VERIFY(screen->resultsList()->cellAt(screen->resultsList()->count() - 1));
        auto* more = screen->resultsList()
                         ->cellAt(screen->resultsList()->count() - 1)
                         ->findChild<TapButton*>(QStringLiteral("loadMoreButton"));
        QVERIFY(more);
        more->tap();
        // The list grows, its head is unchanged, and every result is then shown.
        QTRY_VERIFY(search->searchedItemList.size() > before);
        QCOMPARE(search->searchedItemList.front().oId, firstId);
        QTRY_COMPARE(int(screen->shownResults().size()), int(search->searchedItemList.size()));
    }

    // The labels in both languages; the third is each language's label for every type.
    void homeFilterButtons_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("French") << "fr-FR" << QStringList{"Livre", "Article", "Toute"};
        QTest::newRow("English") << "en-GB" << QStringList{"Book", "Article", "All"};
    }
    void homeFilterButtons() {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        // The language is chosen before the home is built, so the buttons take its labels.
        L10n::setPreferredLanguagesSource([language] { return QStringList{language}; });
        // A preset "Article" is replaced by the third label once the buttons are shown.
        home()->setSelectUserFilterValue(QStringLiteral("Article"));
        HomeScreenComponent* screen = openHome(false);
        QVERIFY(screen);
        HomeCustomButtons* buttons = screen->filterButtons();
        QCOMPARE(buttons->labels(), labels);
        QTRY_COMPARE(home()->selectUserFilterValue, labels.at(2));
        QCOMPARE(buttons->selectedIndex(), 2);
        // A click on the first button selects its label, and the provider reports the "book"
        // choice.
        buttons->button(0)->click();
        QCOMPARE(home()->selectUserFilterValue, labels.at(0));
        QCOMPARE(home()->currentHomeChoice(), QStringLiteral("book"));
    }

    // The compact shell's Home tab opens the compact home.
    void theShellsHomeTabIsTheCompactHome() {
        // Recommendations are loaded first; without them the shell gives way to the loading
        // screen, as the last test shows.
        awaitTask(recommendations()->fetchRecommendations());
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        // The first tab is a navigator whose current page is the compact home.
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(0)));
        auto* tab = qobject_cast<Navigator*>(shell->page(0));
        QTRY_VERIFY(qobject_cast<HomeScreen*>(tab->currentPage()));
    }

    // Escape on the shell asks before leaving; the question's buttons keep their own small size
    // inside the dialog, and "No" leaves the shell as it was: the same tab, and every tab with the
    // pages it had opened.
    void theBackKeyAsksBeforeLeaving() {
        // Recommendations are loaded so the shell stays in place.
        awaitTask(recommendations()->fetchRecommendations());
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        // The bookshelf tab becomes current, index 1, which the check after "No" expects to stay.
        shell->switchToBookshelfTab();
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(1)));
        QList<QList<QWidget*>> stacks;
        // Four tabs. The first two each get an extra page, so a changed stack would show, and
        // every stack is recorded.
        for (int tab = 0; tab < 4; ++tab) {
            auto* navigator = qobject_cast<Navigator*>(shell->page(tab));
            QVERIFY(navigator);
            if (tab < 2)
                navigator->push(new QWidget());
            stacks << pagesOf(navigator);
        }
        QTest::keyClick(shell, Qt::Key_Escape);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shell->findChild<QDialog*>(QStringLiteral("exitDialog"))) &&
                    dialog->isVisible());
        const QList<TapButton*> buttons = dialog->findChildren<TapButton*>();
        QCOMPARE(buttons.size(), 2);
        // Each of the two buttons keeps 100 x 40, and the dialog stays under half the window's
        // width.
        for (TapButton* button : buttons)
            QCOMPARE(button->size(), QSize(100, 40));
        QVERIFY(dialog->width() < shell->window()->width() / 2);
        // The second button is "No"; the dialog goes away.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QTRY_VERIFY(!shell->findChild<QDialog*>(QStringLiteral("exitDialog")));
        QCOMPARE(f->root->currentPage(), shell);
        QCOMPARE(shell->currentIndex(), 1);
        QVERIFY(shell->page(1)->isVisible());
        // A short wait lets any late change reach the stacks before they are compared.
        QTest::qWait(50);
        for (int tab = 0; tab < 4; ++tab) {
            auto* navigator = qobject_cast<Navigator*>(shell->page(tab));
            QVERIFY(navigator);
            QCOMPARE(pagesOf(navigator), stacks.at(tab));
        }
    }

    // The question hands back the answer once the dialog is gone ("Yes" then closes the
    // application; "No" only the dialog).
    void theExitQuestionAnswers() {
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        bool answered = false;
        bool answer = true;
        // Keeps the question's answer in the captured flags once the question's task completes.
        auto await = [&answered, &answer](QCoro::Task<bool> question) -> QCoro::Task<> {
            answer = co_await std::move(question);
            answered = true;
        };
        await(shell->showExitPopup());
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shell->findChild<QDialog*>(QStringLiteral("exitDialog"))) &&
                    dialog->isVisible());
        const QList<TapButton*> buttons = dialog->findChildren<TapButton*>();
        QCOMPARE(buttons.size(), 2);
        // The second button, "No", hands back false, and only after that is the dialog gone.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QTRY_VERIFY(answered);
        QVERIFY(!answer);
        QTRY_VERIFY(!shell->findChild<QDialog*>(QStringLiteral("exitDialog")));
        QCOMPARE(f->root->currentPage(), shell);
    }

    // Back on the shell after a page over it closed, nothing in it has the focus: Escape still asks.
    void theBackKeyWorksWithoutFocusInTheShell() {
        awaitTask(recommendations()->fetchRecommendations());
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(0)));
        // A page over the shell takes the focus and is then popped.
        auto* over = new QWidget();
        f->root->push(over);
        over->setFocus();
        f->root->pop();
        QTRY_COMPARE(f->root->currentPage(), shell);
        // Any focus left over is cleared, so nothing in the shell has it.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // The window must be active for the key to be delivered.
        QVERIFY(QTest::qWaitForWindowActive(shell->window()));
        // Escape goes to the window, not to the shell, as it would with no focused widget.
        QTest::keyClick(shell->window(), Qt::Key_Escape);
        QTRY_VERIFY(shell->findChild<QDialog*>(QStringLiteral("exitDialog")));
        // While the shell is covered, Escape belongs to the page on top.
        shell->findChild<QDialog*>(QStringLiteral("exitDialog"))->reject();
        // The dialog is gone before a page is pushed over the shell.
        QTRY_VERIFY(!shell->findChild<QDialog*>(QStringLiteral("exitDialog")));
        // With a page on top, Escape opens no dialog even after 50 ms.
        f->root->push(new QWidget());
        QTest::keyClick(shell->window(), Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(!shell->findChild<QDialog*>(QStringLiteral("exitDialog")));
    }

    // Online, with recommendations never loaded, the compact home gives way to the loading screen.
    void theHomeWithoutRecommendationsStartsAgain() {
        // Recommendations are not loaded. The QPointer becomes null once the shell is deleted.
        auto* shell = new BottomNavigationBarScreen();
        QPointer<BottomNavigationBarScreen> first(shell);
        f->root->push(shell);
        // The loading screen took the shell's place and runs the loading sequence again.
        QTRY_VERIFY(first.isNull());
        // The loading sequence that replaced the shell has fetched the recommendations.
        QTRY_VERIFY(recommendations()->recommendationList.has_value());
    }
};

TDL_TEST_MAIN(CompactHomeTest)
#include "tst_CompactHome.moc"
