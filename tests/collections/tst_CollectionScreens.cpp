// The collection screens on a window with the frame's holders and the backend double: the offline
// bookshelf's filters, texts and deletes, the empty panels, the server bookshelf's filter and
// deletes, the favourites' cards and searches, and the reading-list dialog, list and drawer.
#include "AwaitTask.h"
#include "Components/AppFonts.h"
#include "Components/CardGrid.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomReadingListButton.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/ElidedLabel.h"
#include "Components/LazyGrid.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Components/TapButton.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Book/ReadingListChooserDesktop.h"
#include "Desktop/Collections/BookShelfComponentDesktop.h"
#include "Desktop/Collections/BookShelfScreenDesktop.h"
#include "Desktop/Collections/DesktopBookShelfCustomButtons.h"
#include "Desktop/Collections/DesktopFavouriteCustomButtons.h"
#include "Desktop/Collections/FavouriteComponentDesktop.h"
#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Desktop/Collections/VornBookshelfDesktopScreen.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "LabelFit.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/UserDataProvider.h"
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "Screens/Book/BookPageComponents.h"
#include "Services/ServiceFixture.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "Shared/Collections/CustomReadingListDrawer.h"
#include "Shared/Collections/CustomReadingListText.h"
#include "Shared/Collections/OfflineSummaryDesktop.h"
#include "Shared/Collections/ReadingListAppBar.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Shared/Collections/SelectedReadingListComponent.h"
#include "Shared/Collections/SelectedReadingListDesktopScreen.h"
#include "Shared/Collections/VornBookShelfCustomButtons.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Shared/Navigator.h"
#include "TestEnvironment.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"
#include "l10n/L10n.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
std::shared_ptr<const BookInfo> book(const std::string& id, const std::string& type) {
    auto record = std::make_shared<BookInfo>();
    record->id = id;
    record->title = "Book " + id;
    record->publicationType = type;
    return record;
}

std::shared_ptr<const SummaryInfo> summary(const std::string& id) {
    auto record = std::make_shared<SummaryInfo>();
    record->id = id;
    record->title = "Summary " + id;
    record->summary = "## " + id;
    return record;
}

QStringList cardIds(const QList<QWidget*>& cells) {
    QStringList ids;
    for (QWidget* cell : cells) {
        if (auto* card = qobject_cast<CollectionCardDesktop*>(cell))
            ids << card->fields().bookId;
        else if (auto* compact = qobject_cast<SearchSuggestionsBooks*>(cell))
            ids << compact->fields().itemId;
        else if (auto* tile = qobject_cast<OfflineSummaryDesktop*>(cell))
            ids << QString::fromStdString(tile->summary().id);
    }
    return ids;
}

// The colour of a heart icon, as its opaque pixels show it.
QColor heartColour(QToolButton* heart) {
    const QImage image = heart->icon().pixmap(heart->iconSize()).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255)
                return image.pixelColor(x, y);
    return {};
}

QStringList cardIds(CardGrid* grid) {
    return cardIds(grid->cells());
}

// The cells of a lazy grid that exist, in order (all of them when the grid is short).
QList<QWidget*> cells(LazyGrid* grid) {
    QList<QWidget*> built;
    for (int i = 0; i < grid->count(); ++i)
        if (QWidget* cell = grid->cellAt(i))
            built << cell;
    return built;
}

QStringList cardIds(LazyGrid* grid) {
    return cardIds(cells(grid));
}

QStringList buttonTexts(FilterButtonRow* row) {
    QStringList texts;
    for (int i = 0; row->button(i); ++i)
        texts << row->button(i)->text();
    return texts;
}

// The child of the given kind that shows the text.
template <class T> T* childWithText(const QObject* parent, const QString& text) {
    for (T* child : parent->findChildren<T*>())
        if (child->text() == text)
            return child;
    return nullptr;
}
} // namespace

class CollectionScreensTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    QTemporaryDir m_store;
    QWidget* m_window = nullptr;
    Navigator* m_root = nullptr;
    QStringList m_notices;

    HomeProvider* home() { return f->providers.get<HomeProvider>(); }

    // Shows the screen as the root navigator's top page.
    template <class Screen> Screen* show(Screen* screen) {
        m_root->push(screen);
        QApplication::processEvents();
        return screen;
    }
    // The online bookshelf with these downloads of the demo account, loaded and shown with its
    // third filter chosen; null when the filter never comes.
    BookShelfScreenDesktop* showBookshelf(std::initializer_list<int> items) {
        for (int item : items)
            f->backend.addDownload(7, item);
        awaitTask(f->providers.get<DownloadItemProvider>()->getDownloadItem());
        auto* screen = show(new BookShelfScreenDesktop);
        const bool chosen = QTest::qWaitFor([screen] { return screen->filterRow()->selectedIndex() == 2; });
        return chosen ? screen : nullptr;
    }
    // The Favorites tab with the demo account's favourites, once its browse grid shows.
    FavouriteScreenDesktop* showFavouritesTab() {
        auto* tab = new Navigator(Navigator::generatorOnly([](const RouteSettings&) {
            return [](const RouteSettings&) -> QWidget* { return new FavouriteScreenDesktop; };
        }));
        m_root->push(tab);
        tab->pushNamed(QStringLiteral("/"));
        auto* screen = qobject_cast<FavouriteScreenDesktop*>(tab->currentPage());
        const bool shown = QTest::qWaitFor(
            [screen] { return screen->content() == FavouriteScreenDesktop::Content::BrowseGrid; });
        return shown ? screen : nullptr;
    }
    void storeBooks(std::initializer_list<std::pair<const char*, const char*>> books) {
        for (const auto& [id, type] : books)
            awaitTask(home()->addSingleItemDatabase(book(id, type)));
    }

private Q_SLOTS:
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
        registerStoredRecordAdapters();
        CollectionPages::install(AppRoutes::collectionPages());
        vorn::Vorn().init(m_store.path().toStdString());
        connect(NoticeChannel::instance(), &NoticeChannel::posted, this,
                [this](const QString& t) { m_notices << t; });
        TabRootReload::setWaitForTesting(20);
    }
    void cleanupTestCase() {
        vorn::Vorn().closeAll();
        delete f;
    }
    void init() {
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-GB")}; });
        vorn::Vorn().closeAll();
        QDir(m_store.path()).removeRecursively();
        QDir().mkpath(m_store.path());
        home()->storedBooks.clear();
        home()->storedSummaries.clear();
        f->backend.annotations.clear();
        f->backend.downloads.clear();
        f->backend.clearOverrides();
        QDir(f->cacheDir.path()).removeRecursively();
        f->providers.get<RecommendationProvider>()->recommendationList.emplace();
        auto& user = f->providers.get<UserDataProvider>()->userDataModel;
        user.emplace();
        user->oId = 7;
        f->providers.get<DownloadItemProvider>()->setDownloadItem({});
        f->providers.get<FavoriteItemProvider>()->setFavoriteItemList({});
        m_window = new QWidget;
        m_window->resize(1280, 800);
        // As in the application, the holders belong to a widget inside the window.
        auto* app = new QWidget(m_window);
        app->resize(m_window->size());
        f->providers.attach(app);
        m_root = new Navigator(
            Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute), app);
        m_root->resize(m_window->size());
        m_root->push(new QWidget);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_notices.clear();
    }
    void cleanup() {
        delete m_window;
        m_window = nullptr;
        L10n::setPreferredLanguagesSource({});
    }

    // ---- offline bookshelf ----

    void offlineKindsFilterTheStoredBooks_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("message");
        QTest::newRow("Book, with the untyped one") << "Book" << QStringList{"1", "3"} << QString();
        QTest::newRow("Article") << "Article" << QStringList{"2"} << QString();
        QTest::newRow("All") << "All" << QStringList{"1", "2", "3"} << QString();
        QTest::newRow("Summary") << "Summary" << QStringList{} << "No Summary Found";
    }
    void offlineKindsFilterTheStoredBooks() {
        QFETCH(QString, label);
        QFETCH(QStringList, cards);
        QFETCH(QString, message);
        storeBooks({{"1", "book"}, {"2", "article"}, {"3", ""}});
        auto* screen = show(new VornBookshelfDesktopScreen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(home()->selectVornBookshelfValue, QStringLiteral("All")); // the third button
        home()->setSelectVornBookshelfValue(label);
        QCOMPARE(screen->message(), message);
        if (message.isEmpty())
            QTRY_COMPARE(cardIds(screen->grid()), cards);
    }

    void offlineShelfWithSummariesOnlyOrNothing() {
        auto* screen = show(new VornBookshelfDesktopScreen);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->content(), VornBookshelfDesktopScreen::Content::EmptyPanel);
        awaitTask(home()->addSingleSummaryDatabase(summary("s1")));
        awaitTask(home()->addSingleSummaryDatabase(summary("s2")));
        QCOMPARE(screen->message(), QStringLiteral("No book found"));
        home()->setSelectVornBookshelfValue(QStringLiteral("Summary"));
        QTRY_COMPARE(cardIds(screen->grid()), (QStringList{"s1", "s2"}));
        // Deleting the first tile leaves the second, now first.
        qobject_cast<OfflineSummaryDesktop*>(screen->grid()->cellAt(0))->tapDelete();
        QTRY_COMPARE(cardIds(screen->grid()), QStringList{"s2"});
    }

    void offlineButtonsFollowTheSystemAndTheLocalisation_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("system fr") << "fr" << false << QStringList{"Livre", "Article", "Toute", "Résumé"};
        QTest::newRow("system fr-FR, French localisation")
            << "fr-FR" << true << QStringList{"Livres", "Article", "Tous", "Résumé"};
        QTest::newRow("English") << "en-GB" << false << QStringList{"Book", "Article", "All", "Summary"};
    }
    void offlineButtonsFollowTheSystemAndTheLocalisation() {
        QFETCH(QString, system);
        QFETCH(bool, french);
        QFETCH(QStringList, texts);
        L10n::setPreferredLanguagesSource([system] { return QStringList{system}; });
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        storeBooks({{"1", "book"}, {"2", "article"}});
        auto* screen = show(new VornBookshelfDesktopScreen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->filterRow()->selectedIndex(), 2);
        QCOMPARE(buttonTexts(screen->filterRow()), texts);
        screen->filterRow()->choose(0);
        QTRY_COMPARE(cardIds(screen->grid()), QStringList{"1"});
    }

    // A text too long for its button (the text grows with the window's height, the button keeps
    // its bounds) ends in an ellipsis within the width inside the button's border and padding, and
    // beside the summary button's bulb; a text that fits is shown whole.
    void offlineButtonTextsEndInAnEllipsis_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("cut");
        QTest::newRow("English, 1440 x 900") << false << QSize(1440, 900) << false;
        QTest::newRow("English, 1100 x 1700") << false << QSize(1100, 1700) << true;
        QTest::newRow("French, 1100 x 1700") << true << QSize(1100, 1700) << true;
    }
    void offlineButtonTextsEndInAnEllipsis() {
        QFETCH(bool, french);
        QFETCH(QSize, window);
        QFETCH(bool, cut);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        m_window->resize(window);
        m_root->resize(window);
        storeBooks({{"1", "book"}});
        auto* screen = show(new VornBookshelfDesktopScreen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->filterRow()->selectedIndex(), 2);
        QCoreApplication::processEvents();
        const QStringList full = french
                                     ? QStringList{"Livres", "Article", "Tous", QString::fromUtf8("Résumé")}
                                     : QStringList{"Book", "Article", "All", "Summary"};
        int cutTexts = 0;
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = screen->filterRow()->button(i);
            QVERIFY(b);
            b->ensurePolished();
            QStyleOptionButton option;
            option.initFrom(b);
            option.rect = b->rect();
            QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
            if (!b->icon().isNull())
                inside.setLeft(inside.left() + b->iconSize().width() + 4);
            const QString text = b->text();
            QVERIFY2(b->fontMetrics().horizontalAdvance(text) <= inside.width(),
                     qPrintable(QStringLiteral("%1 in %2").arg(text).arg(inside.width())));
            if (text == full.at(i))
                continue;
            QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
            QVERIFY(full.at(i).startsWith(text.chopped(1)));
            ++cutTexts;
        }
        QCOMPARE(cutTexts > 0, cut);
    }

    // The delete control of a card removes that very book, whatever the filter shows.
    void deletingTheOnlyArticleKeepsTheOtherBooks() {
        storeBooks({{"1", "book"}, {"2", "book"}, {"3", "article"}, {"4", "book"}, {"5", "book"}});
        auto* screen = show(new VornBookshelfDesktopScreen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->filterRow()->selectedIndex(), 2);
        home()->setSelectVornBookshelfValue(QStringLiteral("Article"));
        QTRY_VERIFY(screen->grid()->cellAt(0));
        auto* card = qobject_cast<CollectionCardDesktop*>(screen->grid()->cellAt(0));
        QCOMPARE(card->fields().bookId, QStringLiteral("3"));
        card->tapAction();
        QTRY_COMPARE(home()->storedBooks.size(), std::size_t(4));
        QCOMPARE(screen->message(), QStringLiteral("No article found"));
        awaitTask(home()->fetchDataBaseItems());
        QStringList left;
        for (const auto& b : home()->storedBooks)
            left << QString::fromStdString(b->id);
        QCOMPARE(left, (QStringList{"1", "2", "4", "5"}));
    }

    void offlineShelfOnlineWithoutRecommendationsStartsAgain() {
        LogCapture log;
        f->providers.get<RecommendationProvider>()->recommendationList.reset();
        QPointer<QWidget> shelf = show(new VornBookshelfDesktopScreen);
        // The splash screen takes its place (and runs the start-up decision at once).
        QTRY_VERIFY(shelf.isNull());
        QVERIFY(log.contains(QStringLiteral("Navigating to SplashScreenDesktop")));
    }

    // ---- empty panels ----

    void emptyPanelsSayWhatToDo_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("online, French localisation")
            << false << true << QString::fromUtf8("You’re Bookshelf is empty")
            << QString::fromUtf8("You’ll be able to access all of your \ndownloaded resources from here");
        QTest::newRow("offline")
            << true << false << QString::fromUtf8("\n\nYou’re Bookshelf is empty")
            << "No books to read during offline.\nGet connected with internet and\ndownload "
               "the books";
        QTest::newRow("offline, French")
            << true << true << QString::fromUtf8("\n\nYou’re Bookshelf is empty")
            << QString::fromUtf8("Aucun livre à lire en mode hors connexion.\nConnectez-"
                                 "vous à Internet et\ntélécharger les livres");
    }
    void emptyPanelsSayWhatToDo() {
        QFETCH(bool, offline);
        QFETCH(bool, french);
        QFETCH(QString, title);
        QFETCH(QString, text);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        BookShelfComponentDesktop panel(offline);
        QCOMPARE(panel.titleLabel()->text(), title);
        QCOMPARE(panel.messageLabel()->text(), text);
        QCOMPARE(panel.downloadButton() != nullptr, !offline);
    }

    // The panels draw their picture, a card, whole and centred in whatever room they have; their
    // texts and button stand inside that card, not in the room beside it, and are not cut.
    void emptyPanelsKeepTheirPartsInTheCard_data() {
        QTest::addColumn<int>("kind"); // 0 bookshelf, 1 offline bookshelf, 2 favourites
        QTest::addColumn<QSize>("room");
        QTest::newRow("bookshelf, wide room") << 0 << QSize(1200, 500);
        QTest::newRow("offline bookshelf, wide room") << 1 << QSize(1200, 500);
        QTest::newRow("favourites, wide room") << 2 << QSize(1200, 500);
        QTest::newRow("bookshelf, tall room") << 0 << QSize(700, 700);
        QTest::newRow("favourites, tall room") << 2 << QSize(700, 700);
    }
    void emptyPanelsKeepTheirPartsInTheCard() {
        QFETCH(int, kind);
        QFETCH(QSize, room);
        auto* page = show(new QWidget);
        page->resize(m_window->size());
        QWidget* panel = nullptr;
        QList<QLabel*> texts;
        QWidget* button = nullptr;
        std::function<QRect()> card;
        if (kind < 2) {
            auto* shelf = new BookShelfComponentDesktop(kind == 1, page);
            texts = {shelf->titleLabel(), shelf->messageLabel()};
            button = shelf->downloadButton();
            card = [shelf] { return shelf->cardRect(); };
            panel = shelf;
        } else {
            auto* favourites = new FavouriteComponentDesktop(page);
            texts = {favourites->textLabel()};
            button = favourites->button();
            card = [favourites] { return favourites->cardRect(); };
            panel = favourites;
        }
        panel->setGeometry(QRect(QPoint(40, 250), room));
        panel->show();
        QTRY_VERIFY(card().width() < room.width() || card().height() < room.height());
        QCoreApplication::processEvents();
        const auto inCard = [&](const QRect& rect) { return card().contains(rect); };
        for (QLabel* label : texts) {
            const QSize text = label->fontMetrics()
                                   .boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, label->text())
                                   .size();
            QVERIFY2(text.width() <= label->width() && text.height() <= label->height(),
                     qPrintable(label->text()));
            QVERIFY2(inCard(QRect(label->mapTo(panel, QPoint()), text)), qPrintable(label->text()));
        }
        if (button)
            QVERIFY(inCard(QRect(button->mapTo(panel, QPoint()), button->size())));
    }

    // The gap under a panel's title is 2 % of the window's height, and follows it.
    void theEmptyPanelsGapFollowsTheWindow_data() {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void theEmptyPanelsGapFollowsTheWindow() {
        QFETCH(bool, offline);
        auto* page = show(new QWidget);
        page->resize(m_window->size());
        auto* panel = new BookShelfComponentDesktop(offline, page);
        panel->setGeometry(QRect(QPoint(), page->size()));
        panel->show();
        const auto gap = [panel] {
            return panel->messageLabel()->geometry().top() - panel->titleLabel()->geometry().bottom() - 1;
        };
        for (const int height : {800, 1000, 650}) {
            m_window->resize(1280, height);
            QTRY_COMPARE(gap(), qRound(0.02 * height));
        }
    }

    void downloadNowOpensTheRecommendationsInTheTab() {
        auto* tab = new Navigator(Navigator::generatorOnly([](const RouteSettings&) {
            return [](const RouteSettings&) -> QWidget* { return new BookShelfScreenDesktop; };
        }));
        m_root->push(tab);
        tab->pushNamed(QStringLiteral("/"));
        QApplication::processEvents();
        auto* screen = qobject_cast<BookShelfScreenDesktop*>(tab->currentPage());
        QTRY_COMPARE(screen->content(), BookShelfScreenDesktop::Content::EmptyPanel);
        screen->findChild<BookShelfComponentDesktop*>()->downloadButton()->tap();
        QCOMPARE(tab->depth(), 2);
        QCOMPARE(tab->currentPage()->objectName(), QStringLiteral("SearchScreenDesktop"));
    }

    // ---- server bookshelf ----

    void bookshelfFilterComparesTheLowerCasedType() {
        using Json = nlohmann::ordered_json;
        auto entry = [](int id, const char* type) {
            Json item{{"o:id", 100 + id}, {"o:title", "T"}};
            if (*type)
                item["tamsel:publicationType"] = Json::array({Json{{"@value", type}}});
            return Json{{"o:id", id}, {"o:resource", item}};
        };
        auto* shelf = f->providers.get<DownloadItemProvider>();
        shelf->setDownloadItem(Model::downloadDataModelFromJson(
            Json::array({entry(1, "book"), entry(2, "Book"), entry(3, ""), entry(4, "article")}).dump()));
        auto* screen = show(new BookShelfScreenDesktop);
        QTRY_COMPARE(home()->selectBookshelfValue, QStringLiteral("All"));
        QCOMPARE(cardIds(screen->grid()), (QStringList{"101", "102", "104"}));
        home()->setSelectBookshelfValue(QStringLiteral("Book"));
        QCOMPARE(cardIds(screen->grid()), (QStringList{"101", "102"}));
        shelf->setDownloadItem(Model::downloadDataModelFromJson(Json::array({entry(1, "book")}).dump()));
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        QCOMPARE(screen->content(), BookShelfScreenDesktop::Content::ListGrid);
        QCOMPARE(screen->grid()->cellCount(), 0);
        // A resize chooses All again.
        m_window->resize(1100, 760);
        QTRY_COMPARE(home()->selectBookshelfValue, QStringLiteral("All"));
    }

    // The Bookshelf and Favorites tabs carry the home tab's page header: below a gap of 8 % of
    // the window height, the title at 3.5 % of it, the search field with its search icon,
    // "Reading lists" at 1 % of the width, and the tab's filter row under them, its labels in the
    // home row's font (Murecho at 1.5 % of the window height).
    void collectionTabsCarryThePageHeader_data() {
        QTest::addColumn<bool>("favourites");
        QTest::newRow("Bookshelf") << false;
        QTest::newRow("Favorites") << true;
    }
    void collectionTabsCarryThePageHeader() {
        QFETCH(bool, favourites);
        QWidget* screen = nullptr;
        AppBarDesktop* header = nullptr;
        QWidget* filterRow = nullptr;
        if (favourites) {
            auto* tab = show(new FavouriteScreenDesktop);
            std::tie(screen, header, filterRow) = std::tuple(tab, tab->header(), tab->filterRow());
        } else {
            auto* tab = show(new BookShelfScreenDesktop);
            std::tie(screen, header, filterRow) = std::tuple(tab, tab->header(), tab->filterRow());
        }
        QVERIFY(filterRow && header->isAncestorOf(filterRow));
        QCOMPARE(header->titleLabel()->font().pixelSize(), 28);                 // 0.035 × 800
        QCOMPARE(header->link()->findChild<QLabel*>()->font().pixelSize(), 13); // 0.01 × 1280
        QCOMPARE(header->link()->findChild<QLabel*>()->text(), QStringLiteral("Reading lists"));
        QVERIFY(!header->searchField()->actions().isEmpty());
        QTRY_VERIFY(header->titleLabel()->mapTo(screen, QPoint()).y() >= 64); // 0.08 × 800
        auto* row = qobject_cast<FilterButtonRow*>(filterRow);
        QTRY_VERIFY(row->button(2));
        const QFont homeRow = AppFonts::murecho(0.015 * m_window->height());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(row->button(i)->font().family(), homeRow.family());
            QCOMPARE(row->button(i)->font().pixelSize(), homeRow.pixelSize());
        }
    }

    // The favourites row: 1.7 % of the window's width after each button and 26 % after the row,
    // still so once the window has changed.
    void favouritesRowGapsFollowTheWindow() {
        auto* row = show(new FavouriteScreenDesktop)->filterRow();
        m_window->resize(1000, 700);
        QTRY_COMPARE(row->button(0)->width(), 60); // 0.06 × 1000
        QTRY_COMPARE(row->button(1)->x() - row->button(0)->geometry().right() - 1, 17);
        QCOMPARE(row->width() - row->button(2)->geometry().right() - 1, 17 + 260);
    }

    void bookshelfSearchMessagesAndDeletes() {
        auto* screen = showBookshelf({101, 102, 107, 108, 109});
        QVERIFY(screen);
        screen->header()->searchField()->setText(QStringLiteral("zzz"));
        screen->submitSearch(QStringLiteral("zzz"));
        QCOMPARE(screen->message(), QStringLiteral("No data found"));
        // In the middle of the content area, both ways.
        QCOMPARE(childWithText<QLabel>(screen, QStringLiteral("No data found"))->alignment(),
                 Qt::Alignment(Qt::AlignCenter));
        screen->header()->searchField()->setText(QStringLiteral("a"));
        screen->submitSearch(QStringLiteral("a"));
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        QCOMPARE(screen->content(), BookShelfScreenDesktop::Content::SearchGrid);
        const QStringList articles = cardIds(screen->grid());
        QCOMPARE(articles.size(), 3);
        // The third article card deletes that very download.
        auto* third = qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(2));
        const QString doomed = third->fields().deleteId;
        third->tapAction();
        QTRY_COMPARE(m_notices.value(0), QStringLiteral("Book successfully removed"));
        QTRY_COMPARE(cardIds(screen->grid()), articles.mid(0, 2));
        for (const auto& e : f->providers.get<DownloadItemProvider>()->downloadItems)
            QVERIFY(QString::number(e.oId.value_or(0)) != doomed);
    }

    // A click on a card, or on its delete control, makes a holder notify while the click is still
    // being delivered; the grid drawn again must not delete the clicked card under it: it keeps
    // the card, whose entry is unchanged, until its download is gone.
    void clickedBookshelfCardsOutliveTheirClick_data() {
        QTest::addColumn<bool>("onDelete");
        QTest::newRow("card opens the book") << false;
        QTest::newRow("delete control") << true;
    }
    void clickedBookshelfCardsOutliveTheirClick() {
        QFETCH(bool, onDelete);
        auto* screen = showBookshelf({101, 102});
        QVERIFY(screen);
        auto* shelf = f->providers.get<DownloadItemProvider>();
        QCOMPARE(screen->grid()->cellCount(), 2);
        QPointer<CollectionCardDesktop> card =
            qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0));
        QPointer<QWidget> target = onDelete ? static_cast<QWidget*>(card->actionButton()) : card.data();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QVERIFY(target); // still there when the click has been delivered
        QVERIFY(screen->grid()->cells().contains(card.data()));
        if (onDelete) {
            QTRY_COMPARE(m_notices.value(0), QStringLiteral("Book successfully removed"));
            QTRY_COMPARE(int(shelf->downloadItems.size()), 1);
            QTRY_VERIFY(!card); // gone with its download, once the event loop has run
        } else {
            QTRY_VERIFY(!home()->loader());
            QVERIFY(card && screen->grid()->cells().contains(card.data()));
        }
    }

    // The holder's notice at the start of a delete draws the grid again: the card of the
    // download being deleted shows the spinner and a second tap sends nothing.
    void aDeleteUnderWayIsNotSentTwice() {
        auto* screen = showBookshelf({101, 102});
        QVERIFY(screen);
        auto* shelf = f->providers.get<DownloadItemProvider>();
        f->backend.setOverride(QStringLiteral("downloads/"), DoubleAnswer::json(200, "{}").after(400));
        f->backend.clearRequests();
        auto card = [screen] { return qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0)); };
        const QString doomed = card()->fields().deleteId;
        card()->tapAction();
        QCOMPARE(card()->fields().deleteId, doomed);
        QVERIFY(card()->actionButton()->isHidden());
        card()->tapAction();
        card()->tapAction();
        // A click on the spinner does not open the book either.
        auto* slot = qobject_cast<QStackedWidget*>(card()->actionButton()->parentWidget());
        QVERIFY(slot);
        QTest::mouseClick(card(), Qt::LeftButton, {}, slot->mapTo(card(), slot->rect().center()));
        QVERIFY(!home()->loader());
        QTRY_COMPARE(m_notices.count(QStringLiteral("Book successfully removed")), 1);
        QTRY_COMPARE(int(shelf->downloadItems.size()), 1);
        int deletes = 0;
        for (const RecordedRequest& request : f->backend.requests())
            deletes += request.method == "DELETE";
        QCOMPARE(deletes, 1);
        QVERIFY(m_notices.filter(QStringLiteral("No Response")).isEmpty());
    }

    // A card's favourite, its delete (bookshelf) and its opening (favourites layout) are each busy
    // on their own: the bookshelf's heart gives way to the small spinner while its favourite is
    // added, the action control to its own spinner, and neither blocks the other.
    void aCardsBusyControlsStayApart_data() {
        QTest::addColumn<bool>("bookshelf");
        QTest::addColumn<bool>("heartFirst");
        QTest::addColumn<int>("item");
        QTest::newRow("bookshelf: favourite, then delete") << true << true << 101;
        QTest::newRow("bookshelf: delete, then favourite") << true << false << 102;
        QTest::newRow("favourites layout: favourite, then open") << false << true << 103;
        QTest::newRow("favourites layout: open, then favourite") << false << false << 104;
    }
    void aCardsBusyControlsStayApart() {
        QFETCH(bool, bookshelf);
        QFETCH(bool, heartFirst);
        QFETCH(int, item);
        QPointer<CollectionCardDesktop> card;
        BookShelfScreenDesktop* screen = nullptr;
        if (bookshelf) {
            screen = showBookshelf({item});
            QVERIFY(screen);
            card = qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0));
            f->backend.setOverride(QStringLiteral("downloads/"), DoubleAnswer::json(200, "{}").after(400), 1,
                                   "DELETE");
        } else {
            CollectionCardDesktop::Fields fields;
            fields.bookId = QString::number(item);
            fields.bookTitle = QStringLiteral("Anatomy");
            fields.link = QStringLiteral("https://files.example/book-%1.pdf").arg(item);
            card = show(new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, fields));
            f->backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(404, "{}").after(400), 1);
        }
        QVERIFY(card);
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(200, "{}").after(400), 1,
                               "POST");
        f->backend.clearRequests();
        if (heartFirst) {
            card->tapHeart();
            card->tapAction();
        } else {
            card->tapAction();
            card->tapHeart();
        }
        // The card the screen shows now (the holders' notices draw the bookshelf again).
        const auto shown = [screen, &card]() -> CollectionCardDesktop* {
            if (!screen)
                return card;
            const QList<QWidget*>& cells = screen->grid()->cells();
            return cells.isEmpty() ? nullptr : qobject_cast<CollectionCardDesktop*>(cells.first());
        };
        // The bookshelf's heart is the spinner now (the holder's notices show it); the action
        // control is its own spinner.
        QTRY_VERIFY(shown() && shown()->heartButton()->isHidden() == bookshelf);
        QVERIFY(shown()->actionButton()->isHidden());
        // Both requests went out, once each.
        const auto sent = [this](const QByteArray& method, const QByteArray& path, const QByteArray& body) {
            int count = 0;
            for (const RecordedRequest& request : f->backend.requests())
                count +=
                    request.method == method && request.path.contains(path) && request.body.contains(body);
            return count;
        };
        QTRY_COMPARE(sent("POST", "/annotations", QByteArray::number(item)), 1);
        QTRY_COMPARE(bookshelf ? sent("DELETE", "/downloads/", {}) : sent("GET", "/access/", {}), 1);
        // Each control comes back when its own request has ended.
        QTRY_VERIFY(!shown() || !shown()->heartButton()->isHidden());
        QTRY_VERIFY(!shown() || !shown()->actionButton()->isHidden());
        QTRY_VERIFY(!home()->loader());
        if (bookshelf)
            QTRY_COMPARE(m_notices.count(QStringLiteral("Book successfully removed")), 1);
    }

    // A double click on a bookshelf card opens one reader, not a second one over the first.
    void aSecondTapWhileTheBookOpensIsIgnored() {
        auto* screen = showBookshelf({101});
        QVERIFY(screen);
        f->backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(404, "{}").after(300));
        f->backend.clearRequests();
        auto card = [screen] { return qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0)); };
        card()->tapCard();
        QVERIFY(home()->loader());
        card()->tapCard();
        QTRY_VERIFY(!home()->loader());
        int lookups = 0;
        for (const RecordedRequest& request : f->backend.requests())
            lookups += request.path.contains("/access/");
        QCOMPARE(lookups, 1);
    }

    // What the user does with a bookshelf or favourites card goes to the activity records: opening
    // the book ("download"), marking it as a favourite ("favourite", also when the backend refuses
    // it), opening its page from the favourites ("search", with the search field's text), each for
    // the catalogue item.
    void collectionCardsRecordTheirActivities_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("event");
        QTest::newRow("bookshelf card opens the book") << "open"
                                                       << "download";
        QTest::newRow("bookshelf heart") << "heart"
                                         << "favourite";
        QTest::newRow("bookshelf heart refused") << "refused heart"
                                                 << "favourite";
        QTest::newRow("favourites cell opens the page") << "page"
                                                        << "search";
    }
    void collectionCardsRecordTheirActivities() {
        QFETCH(QString, action);
        QFETCH(QString, event);
        f->backend.activities.clear();
        if (action == QLatin1String("refused heart"))
            f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        if (action == QLatin1String("page")) {
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {102});
            FavouriteScreenDesktop* screen = showFavouritesTab();
            QVERIFY(screen);
            screen->tapCell(0);
        } else {
            auto* screen = showBookshelf({102});
            QVERIFY(screen);
            auto* card = qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0));
            QVERIFY(card);
            if (action == QLatin1String("open"))
                card->tapCard();
            else
                card->tapHeart();
        }
        // Openings of earlier tests may still record theirs: only this event of item 102 counts.
        const auto sent = [this, &event] {
            int count = 0;
            for (const nlohmann::ordered_json& record : f->backend.activities)
                count += record["event_type"] == event.toStdString() && record["book_id"] == "102";
            return count;
        };
        QTRY_COMPARE(sent(), 1);
        QTRY_VERIFY(!home()->loader());
    }

    // ---- favourites ----

    // The first click of a double click removes an entry and the next one moves into its place:
    // the second press, which lands on that entry's control, neither removes it nor opens it.
    void aDoubleClickOnADeleteControlRemovesOneEntry_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("favourite heart") << "favourite";
        QTest::newRow("stored book") << "book";
        QTest::newRow("stored summary") << "summary";
    }
    void aDoubleClickOnADeleteControlRemovesOneEntry() {
        QFETCH(QString, kind);
        // The cells the screen shows now.
        std::function<QList<QWidget*>()> shown;
        if (kind == QLatin1String("favourite")) {
            for (int item : {102, 108})
                f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
            auto* screen = show(new FavouriteScreenDesktop);
            QTRY_COMPARE(screen->content(), FavouriteScreenDesktop::Content::BrowseGrid);
            shown = [grid = screen->grid()] { return grid->cells(); };
        } else {
            storeBooks({{"1", "book"}, {"2", "book"}});
            awaitTask(home()->addSingleSummaryDatabase(summary("s1")));
            awaitTask(home()->addSingleSummaryDatabase(summary("s2")));
            auto* screen = show(new VornBookshelfDesktopScreen);
            QTRY_VERIFY(!screen->isLoading());
            if (kind == QLatin1String("summary"))
                home()->setSelectVornBookshelfValue(QStringLiteral("Summary"));
            shown = [grid = screen->grid()] { return cells(grid); };
        }
        auto control = [&shown]() -> QToolButton* {
            QWidget* cell = shown().value(0);
            if (auto* card = qobject_cast<CollectionCardDesktop*>(cell))
                return card->layout() == CollectionCardDesktop::Layout::Favourites ? card->heartButton()
                                                                                   : card->actionButton();
            auto* tile = qobject_cast<OfflineSummaryDesktop*>(cell);
            return tile ? tile->deleteButton() : nullptr;
        };
        auto entries = [this, kind] {
            if (kind == QLatin1String("favourite"))
                return f->providers.get<FavoriteItemProvider>()->_favoriteItemList.size();
            return kind == QLatin1String("book") ? home()->storedBooks.size()
                                                 : home()->storedSummaries.size();
        };
        QTRY_COMPARE(shown().size(), 2);
        const QStringList before = cardIds(shown());
        QToolButton* first = control();
        QVERIFY(first);
        const QPointF at = QRectF(first->rect()).center();
        QTest::mouseClick(first, Qt::LeftButton, {}, at.toPoint());
        QTRY_COMPARE(cardIds(shown()), before.mid(1));
        QToolButton* second = control();
        QVERIFY(second && second != first);
        const int depth = m_root->depth();
        QMouseEvent press(QEvent::MouseButtonDblClick, at, second->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(second, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, second->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(second, &release);
        QTest::qWait(100);
        QCOMPARE(entries(), std::size_t(1));
        QCOMPARE(m_root->depth(), depth);
    }

    // A card made for a collection grid lays out none of its texts before the grid gives it its
    // size (each layout at a width the label never has costs as much as the real one, and a grid
    // makes a row of cards in one turn); they are all there once it has it.
    void cardTextsWaitForTheCardsSize() {
        CollectionCardDesktop::Fields fields;
        setLongCardTexts(fields);
        fields.bookSize = QStringLiteral("1.0");
        auto* page = show(new QWidget);
        page->resize(m_window->size());
        auto* card = new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, fields, page);
        const QList<ElidedLabel*> labels = card->findChildren<ElidedLabel*>();
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labelNotAsExpected(labels, false), QString());
        card->setGeometry(0, 0, 290, 200);
        card->show();
        QCoreApplication::processEvents();
        QCOMPARE(labelNotAsExpected(labels, true), QString());
        for (ElidedLabel* label : labels)
            if (label->fullText() != fields.authorName)
                QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
    }

    // A long author in a card of a collection grid ends in an ellipsis; it does not widen the
    // details and squeeze the cover to a sliver.
    void aLongAuthorLeavesTheCoverItsHalf() {
        CollectionCardDesktop::Fields fields;
        fields.bookId = QStringLiteral("900");
        fields.bookTitle = QStringLiteral("Title");
        fields.authorName = QStringLiteral(
            "Maximiliana Konstantinopoulou-Oyelaran-Wolfeschlegelsteinhausenbergerdorff and Collaborators");
        fields.bookSize = QStringLiteral("941.9");
        auto* page = show(new QWidget);
        page->resize(m_window->size());
        auto* card = new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, fields, page);
        card->setGeometry(0, 0, 290, 200);
        card->show();
        QCoreApplication::processEvents();
        auto* cover = card->findChild<CustomNetworkImage*>();
        QVERIFY(cover);
        QVERIFY2(cover->width() >= card->width() / 3, qPrintable(QString::number(cover->width())));
        ElidedLabel* author = nullptr;
        for (auto* label : card->findChildren<ElidedLabel*>())
            if (label->fullText() == fields.authorName)
                author = label;
        QVERIFY(author);
        QVERIFY(author->text().endsWith(QChar(0x2026)));
    }

    // The favourites' grid and empty panel span the page: no side margins of the page's own, and
    // the grid keeps its padding of 14 on each side.
    void theFavouritesContentSpansThePage_data() {
        QTest::addColumn<bool>("favourites");
        QTest::newRow("grid") << true;
        QTest::newRow("empty panel") << false;
    }
    void theFavouritesContentSpansThePage() {
        QFETCH(bool, favourites);
        FavouriteScreenDesktop* screen = nullptr;
        QWidget* content = nullptr;
        if (favourites) {
            for (int item : {101, 102, 103})
                f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
            screen = showFavouritesTab();
            QVERIFY(screen);
            content = screen->grid();
        } else {
            screen = show(new FavouriteScreenDesktop);
            QTRY_COMPARE(screen->content(), FavouriteScreenDesktop::Content::EmptyPanel);
            content = screen->findChild<FavouriteComponentDesktop*>();
        }
        QTRY_COMPARE(content->mapTo(screen, QPoint()).x(), 0);
        QCOMPARE(content->width(), screen->width());
        if (favourites) {
            const QList<QWidget*> cells = screen->grid()->cells();
            QTRY_COMPARE(cells.at(0)->x(), 14);
            const int right = screen->grid()->viewport()->width() - cells.at(2)->geometry().right() - 1;
            QVERIFY2(qAbs(right - 14) <= 1, qPrintable(QString::number(right))); // cells of whole pixels
        }
    }

    // The favourites' grid scrolls with the screens' orange thumb.
    void theFavouritesGridHasAnOrangeThumb() {
        for (int item : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110})
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        FavouriteScreenDesktop* screen = showFavouritesTab();
        QVERIFY(screen);
        QScrollBar* bar = screen->grid()->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        const QImage drawn = bar->grab().toImage();
        int orange = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                orange += drawn.pixelColor(x, y) == QColor(Styles::orange) ? 1 : 0;
        QVERIFY2(orange > 20, qPrintable(QString::number(orange)));
    }

    void favouriteCardsNameTheCatalogueItem() {
        const int annotation = f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {102});
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {108});
        FavouriteScreenDesktop* screen = showFavouritesTab();
        QVERIFY(screen);
        auto* tab = qobject_cast<Navigator*>(m_root->currentPage());
        QVERIFY(tab);
        QCOMPARE(cardIds(screen->grid()), (QStringList{"108", "102"})); // newest first
        auto* card = qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(1));
        QCOMPARE(card->fields().deleteId, QString::number(annotation));
        QCOMPARE(card->fields().thumbnail.endsWith(QStringLiteral("cover-102.jpg")), true);
        QCOMPARE(qobject_cast<CollectionCardDesktop*>(screen->grid()->cells().at(0))->fields().thumbnail,
                 QStringLiteral("assets/images/article.png")); // an article in the browse grid
        screen->tapCell(1);
        QCOMPARE(tab->depth(), 2); // inside the tab
        QCOMPARE(tab->currentPage()->property("bookId").toString(), QStringLiteral("102"));
        // The book page of a favourite acts on the catalogue item.
        auto* bookPage = qobject_cast<BookPageScreenDesktop*>(tab->currentPage());
        QVERIFY(bookPage && bookPage->fields().fromFavourites);
        QCOMPARE(bookPage->fields().effectiveItemId(), QStringLiteral("102"));
        tab->pop();
        // The heart removes the favourite by its annotation id.
        card->tapHeart();
        QTRY_COMPARE(m_notices.value(0), QStringLiteral("Marked as Unfavorite"));
        QTRY_COMPARE(cardIds(screen->grid()), QStringList{"108"});
    }

    void favouriteSearchMessages_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing matches") << "zzz"
                                         << "All"
                                         << "No data found";
        QTest::newRow("books only, on Article") << "Essentials"
                                                << "Article"
                                                << "No article found";
        QTest::newRow("articles only, on Book") << "Trends"
                                                << "Book"
                                                << "No book found";
        QTest::newRow("a match") << "Essentials"
                                 << "All" << QString();
    }
    void favouriteSearchMessages() {
        QFETCH(QString, query);
        QFETCH(QString, choice);
        QFETCH(QString, message);
        for (int item : {102, 108})
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        auto* screen = show(new FavouriteScreenDesktop);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->filterRow()->selectedIndex(), 2);
        screen->header()->searchField()->setText(query);
        screen->submitSearch(query);
        home()->setSelectFavFilterValue(choice);
        QTRY_COMPARE(screen->message(), message);
        if (message.isEmpty()) {
            QCOMPARE(screen->content(), FavouriteScreenDesktop::Content::SearchGrid);
            QCOMPARE(cardIds(screen->grid()), QStringList{"102"});
        }
    }

    // Text typed in the search field shows the search view at the next drawing, which any
    // notification of the holders the page watches brings, the catalogue search's included.
    void favouritesFollowTheFieldAtTheNextDrawing() {
        f->providers.get<FavoriteItemProvider>()->clearFilteredFavorites(); // no earlier search
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {102});
        auto* screen = show(new FavouriteScreenDesktop);
        QTRY_COMPARE(screen->content(), FavouriteScreenDesktop::Content::BrowseGrid);
        screen->header()->searchField()->setText(QStringLiteral("Essentials"));
        QCOMPARE(screen->content(), FavouriteScreenDesktop::Content::BrowseGrid);
        Q_EMIT f->providers.get<SearchItemProvider>()->notified();
        QTRY_COMPARE(screen->message(), QStringLiteral("No data found"));
    }

    void emptyFavouritesShowThePanel() {
        auto* screen = show(new FavouriteScreenDesktop);
        QTRY_COMPARE(screen->content(), FavouriteScreenDesktop::Content::EmptyPanel);
    }

    // ---- reading lists ----

    void saveChecksTheNameAndTheChoice_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing") << "" << false << "Please add title and select book(s)";
        QTest::newRow("no name") << "" << true << "Enter title";
        QTest::newRow("no book") << "Exams" << false << "Select book";
        QTest::newRow("two words") << "Exam revision" << true << "Enter a valid name";
        QTest::newRow("an accent") << QString::fromUtf8("Révision") << true << "Enter a valid name";
        QTest::newRow("a trailing blank") << "Exams " << true << "Enter a valid name";
        QTest::newRow("valid") << "ExamRevision" << true << "Added successfully";
    }
    void saveChecksTheNameAndTheChoice() {
        QFETCH(QString, name);
        QFETCH(bool, choose);
        QFETCH(QString, toast);
        f->backend.addDownload(7, 101);
        f->backend.addDownload(7, 102);
        QDialog* dialog = ReadingListDesktopAlertBox::openAfterBookshelfReload(m_root->currentPage());
        QPointer<QDialog> guard(dialog);
        ReadingListDesktopAlertBox* box = nullptr;
        QTRY_VERIFY((box = dialog->findChild<ReadingListDesktopAlertBox*>()) != nullptr);
        QCOMPARE(box->grid()->cellCount(), 2);
        box->nameField()->setText(name);
        if (choose) {
            box->tapCell(0);
            box->tapCell(1); // the second replaces the first
            QCOMPARE(box->selectedPositions(), QList<int>{1});
        }
        awaitTask(box->save());
        QCOMPARE(m_notices.value(0), toast);
        QCOMPARE(guard.isNull() || !guard->isVisible(), toast == QLatin1String("Added successfully"));
        if (guard)
            guard->close();
        f->backend.users[0].readingListNames.removeAll(QStringLiteral("ExamRevision"));
    }

    void anEmptyBookshelfCannotBeSaved() {
        QDialog* dialog = ReadingListDesktopAlertBox::openAfterBookshelfReload(m_root->currentPage());
        ReadingListDesktopAlertBox* box = nullptr;
        QTRY_VERIFY((box = dialog->findChild<ReadingListDesktopAlertBox*>()) != nullptr);
        QVERIFY(box->noBooksLabel()->isVisible());
        QCOMPARE(box->noBooksLabel()->text(), QStringLiteral("No Books"));
        box->tapCell(0);
        QVERIFY(box->selectedIds().isEmpty());
        dialog->close();
    }

    // The create dialog, from the drawer and from the book page's list chooser alike: 80 % of the
    // window high, its name field 30 % of the window wide, its cells 10 wide for 7 high. The
    // shares are of the application's window, not of the dialog around them.
    void theCreateDialogIsSizedByTheWindow_data() {
        QTest::addColumn<bool>("fromBookPage");
        QTest::newRow("the drawer's + Add New") << false;
        QTest::newRow("the book page's + Add New List") << true;
    }
    void theCreateDialogIsSizedByTheWindow() {
        QFETCH(bool, fromBookPage);
        f->backend.addDownload(7, 101);
        f->backend.addDownload(7, 102);
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        QWidget* opener = nullptr;
        if (fromBookPage) {
            BookPageFields fields;
            fields.bookId = QStringLiteral("101");
            fields.bookTitle = fields.authorName = fields.bookSubjects = QStringLiteral("Anatomy");
            fields.thumbnail = QStringLiteral("assets/images/article.png");
            fields.totalPages = QStringLiteral("12");
            fields.bookSize = QStringLiteral("0.9");
            auto* page = show(new BookPageScreenDesktop(fields));
            page->addToList();
            auto* chooser = page->findChild<ReadingListChooserDesktop*>();
            QVERIFY(chooser);
            chooser->addNewList();
            opener = page;
        } else {
            opener = show(new QWidget);
            opener->resize(m_window->size());
            auto* drawer = new CustomReadingListDesktopDrawer(opener);
            drawer->open();
            drawer->tapAddNew();
        }
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = opener->findChild<QDialog*>(QStringLiteral("ReadingListCreateDialog"))) !=
                    nullptr);
        ReadingListDesktopAlertBox* box = nullptr;
        QTRY_VERIFY((box = dialog->findChild<ReadingListDesktopAlertBox*>()) != nullptr);
        QTRY_VERIFY(box->isVisible());
        QTRY_COMPARE(box->grid()->cellCount(), 2);
        QCOMPARE(dialog->height(), qRound(0.8 * m_window->height()));
        auto* field = box->findChild<CustomTextFieldDesktop*>();
        QVERIFY(field);
        QTRY_COMPARE(field->width(), qRound(0.3 * m_window->width()));
        QWidget* cell = box->grid()->cells().at(0);
        QTRY_VERIFY(cell->width() > m_window->width() / 6);
        QVERIFY(qAbs(cell->height() - qRound(cell->width() * 0.7)) <= 1);
        dialog->close();
    }

    // "Remove" closes the question and the list's screen, also when the backend did not delete the
    // list: the failure toast says so and the name stays in the drawer.
    void removingAListClosesItsScreen() {
        f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", {101});
        auto* screen = show(new SelectedReadingListDesktopScreen(QStringLiteral("Exam revision")));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(cardIds(screen->grid()), QStringList{"101"});
        f->backend.setOverride(QStringLiteral("delete-reading-list"), DoubleAnswer::json(500, "{}"), 1);
        QPointer<QDialog> popup = screen->showRemovePopup();
        QVERIFY(popup->findChild<TapButton*>() != nullptr);
        for (TapButton* b : popup->findChildren<TapButton*>())
            if (b->text() == QLatin1String("Remove"))
                b->tap();
        QTRY_VERIFY(popup.isNull() || !popup->isVisible());
        QCOMPARE(m_notices, QStringList{"Something went wrong"});
        QTRY_VERIFY(m_root->currentPage() != screen);
        QStringList names;
        auto* lists = f->providers.get<ReadingListProvider>();
        for (int i = 0; i < lists->titlesListLength(); ++i)
            names << lists->getTitlesList(i);
        QVERIFY(names.contains(QStringLiteral("Exam revision")));
        screen = show(new SelectedReadingListDesktopScreen(QStringLiteral("Exam revision")));
        QTRY_VERIFY(!screen->isLoading());
        popup = screen->showRemovePopup();
        for (TapButton* b : popup->findChildren<TapButton*>())
            if (b->text() == QLatin1String("Remove"))
                b->tap();
        QTRY_VERIFY(m_root->currentPage() != screen);
        f->backend.users[0].readingListNames = {QStringLiteral("Exam revision"),
                                                QStringLiteral("Holiday reading")};
    }

    // The window closes while a list's screen waits for the favourites: the screens go, then the
    // holders, and the favourites' late answer leads to no list request of a holder now gone.
    void aListsScreenClosedWithTheWindowWhileItLoads() {
        f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", {101});
        auto holders = std::make_unique<Providers>();
        auto& user = holders->get<UserDataProvider>()->userDataModel;
        user.emplace();
        user->oId = 7;
        auto window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        holders->attach(window.get());
        auto* screen = new SelectedReadingListDesktopScreen(QStringLiteral("Exam revision"));
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(screen);
        f->backend.server()->holdAnswers(true);
        window->show();
        QTRY_VERIFY(f->backend.server()->heldAnswers() > 0);
        const int before = f->backend.requests().size();
        window.reset();
        holders.reset();
        f->backend.server()->holdAnswers(false);
        QTRY_COMPARE(f->backend.server()->heldAnswers(), 0);
        QTest::qWait(300);
        QCOMPARE(f->backend.requests().size(), before);
    }

    // An entry may name several books: each has its own cell, in order, and a tap on one opens
    // that book; an entry without a book keeps an empty cell.
    void everyBookOfAnEntryHasItsCell_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void everyBookOfAnEntryHasItsCell() {
        QFETCH(bool, compact);
        for (const QList<int>& items : {QList<int>{101, 105}, QList<int>{}, QList<int>{102}})
            f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", items);
        const QString name = QStringLiteral("Exam revision");
        auto* screen = show(compact ? new SelectedReadingListComponent(name)
                                    : new SelectedReadingListDesktopScreen(name));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(cardIds(screen->grid()), (QStringList{"101", "105", "102"}));
        QCOMPARE(screen->grid()->cellCount(), 4);
        QVERIFY(screen->grid()->cells().at(2) == nullptr);
        screen->tapCell(1);
        QString opened;
        if (auto* page = qobject_cast<BookPageScreenDesktop*>(m_root->currentPage()))
            opened = page->fields().bookId;
        else if (auto* compactPage = qobject_cast<BookPageComponents*>(m_root->currentPage()))
            opened = compactPage->fields().bookId;
        QCOMPARE(opened, QStringLiteral("105"));
    }

    // The hearts of a list's books say which are favourites (orange) and which are not (grey), on
    // the desktop list as on the compact one, and follow the favourites when they change.
    void aListsHeartsFollowTheFavourites_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void aListsHeartsFollowTheFavourites() {
        QFETCH(bool, compact);
        for (int item : {101, 102})
            f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", {item});
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {102});
        const QString name = QStringLiteral("Exam revision");
        auto* screen = show(compact ? new SelectedReadingListComponent(name)
                                    : new SelectedReadingListDesktopScreen(name));
        QTRY_VERIFY(!screen->isLoading());
        // Whether the heart of each cell is a favourite's, as the card shows it.
        const auto hearts = [screen] {
            QList<bool> favourite;
            for (QWidget* cell : screen->grid()->cells()) {
                if (auto* card = qobject_cast<CollectionCardDesktop*>(cell))
                    favourite << (heartColour(card->heartButton()) == QColor(Styles::orange));
                else if (auto* small = qobject_cast<SearchSuggestionsBooks*>(cell))
                    favourite << small->fields().isFavourite;
            }
            return favourite;
        };
        QCOMPARE(cardIds(screen->grid()), (QStringList{"101", "102"}));
        QCOMPARE(hearts(), (QList<bool>{false, true}));
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {101});
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        QTRY_COMPARE(hearts(), (QList<bool>{true, true}));
    }

    // A list whose first entry names no catalogue item shows the empty text in every cell, on
    // the desktop list as on the compact one.
    void aListWithoutItsFirstBookSaysSoInEveryCell_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void aListWithoutItsFirstBookSaysSoInEveryCell() {
        QFETCH(bool, compact);
        for (const QList<int>& items : {QList<int>{}, QList<int>{101}, QList<int>{102}})
            f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", items);
        const QString name = QStringLiteral("Exam revision");
        auto* screen = show(compact ? new SelectedReadingListComponent(name)
                                    : new SelectedReadingListDesktopScreen(name));
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(!screen->showsEmptyText());
        QCOMPARE(screen->grid()->cellCount(), 3);
        for (QWidget* cell : screen->grid()->cells()) {
            auto* text = qobject_cast<CustomReadingListText*>(cell);
            QVERIFY(text);
            QCOMPARE(text->text(), QStringLiteral("No book found"));
        }
        QTRY_VERIFY(screen->grid()->cells().at(2)->isVisible());
    }

    // The create dialog is drawn again when the bookshelf changes, also when it holds as many
    // books as before, and the book the user chose stays chosen (and is the one saved).
    void theCreateDialogFollowsTheBookshelfAndKeepsTheChoice_data() {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QList<int>>("added");
        QTest::newRow("one book more") << QList<int>{} << QList<int>{103};
        QTest::newRow("another book in place of one") << QList<int>{101} << QList<int>{104};
        QTest::newRow("the chosen book gone") << QList<int>{102} << QList<int>{104};
    }
    void theCreateDialogFollowsTheBookshelfAndKeepsTheChoice() {
        QFETCH(QList<int>, removed);
        QFETCH(QList<int>, added);
        for (int item : {101, 102})
            f->backend.addDownload(7, item);
        QDialog* dialog = ReadingListDesktopAlertBox::openAfterBookshelfReload(m_root->currentPage());
        ReadingListDesktopAlertBox* box = nullptr;
        QTRY_VERIFY((box = dialog->findChild<ReadingListDesktopAlertBox*>()) != nullptr);
        // The catalogue ids the cells show, in order.
        const auto shownIds = [box] {
            QStringList ids;
            for (QWidget* cell : box->grid()->cells())
                if (auto* card = cell->findChild<CollectionCardDesktop*>())
                    ids << card->fields().bookId;
            return ids;
        };
        const QStringList before = shownIds();
        QCOMPARE(before.size(), 2);
        box->tapCell(int(before.indexOf(QStringLiteral("102"))));
        box->nameField()->setText(QStringLiteral("Exams"));
        f->backend.downloads.removeIf(
            [&removed](const BackendDouble::Download& d) { return removed.contains(d.itemId); });
        for (int item : added)
            f->backend.addDownload(7, item);
        awaitTask(f->providers.get<DownloadItemProvider>()->getDownloadItem());
        // The cells show the bookshelf as it is now, in its order.
        auto* shelf = f->providers.get<DownloadItemProvider>();
        QStringList expected;
        for (int i = 0; i < int(shelf->downloadItems.size()); ++i)
            expected << shelf->getBookId(i);
        QCOMPARE(expected.size(), 2 - int(removed.size()) + int(added.size()));
        QTRY_COMPARE(shownIds(), expected);
        const QStringList after = shownIds();
        if (removed.contains(102)) {
            QVERIFY(box->selectedIds().isEmpty());
            QVERIFY(box->selectedPositions().isEmpty());
            dialog->close();
            return;
        }
        QCOMPARE(box->selectedIds(), QList<std::int64_t>{102});
        QCOMPARE(box->selectedPositions(), QList<int>{int(after.indexOf(QStringLiteral("102")))});
        // The name typed stays too; "Save" creates the list with the chosen book.
        QCOMPARE(box->nameField()->text(), QStringLiteral("Exams"));
        awaitTask(box->save());
        QCOMPARE(m_notices.value(0), QStringLiteral("Added successfully"));
        QVERIFY(!f->backend.annotations.isEmpty());
        QCOMPARE(f->backend.annotations.last().category, QStringLiteral("Exams"));
        QCOMPARE(f->backend.annotations.last().targets, QList<int>{102});
        f->backend.users[0].readingListNames.removeAll(QStringLiteral("Exams"));
    }

    // The compact list: one card per title (a repeated title leaves its cell empty), hearts that
    // follow the favourites, and its own remove question.
    void theCompactListShowsEachTitleOnce() {
        for (int item : {101, 102, 101})
            f->backend.addAnnotation(7, QStringLiteral("describing"), "1", "Exam revision", {item});
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {102});
        auto* screen = show(new SelectedReadingListComponent(QStringLiteral("Exam revision")));
        QTRY_VERIFY(!screen->isLoading());
        const QList<QWidget*> cells = screen->grid()->cells();
        QCOMPARE(cells.size(), 3);
        QVERIFY(cells[2] == nullptr);
        QCOMPARE(cardIds(screen->grid()), (QStringList{"101", "102"}));
        QCOMPARE(qobject_cast<SearchSuggestionsBooks*>(cells[0])->fields().isFavourite, false);
        QCOMPARE(qobject_cast<SearchSuggestionsBooks*>(cells[1])->fields().isFavourite, true);
        // Cards 0.26 of the window's height high, as in the other compact lists, not a share of
        // the (wide) window's width.
        QTRY_COMPARE(cells[0]->height(), qRound(0.26 * m_window->height()));
        QCOMPARE(cells[1]->height(), cells[0]->height());
        QVERIFY(cells[1]->y() > cells[0]->geometry().bottom());
        QVERIFY(screen->findChild<ReadingListAppBar*>() != nullptr);
        QPointer<QDialog> popup = screen->showRemovePopup();
        QStringList texts;
        for (QLabel* label : popup->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(
            texts.contains(QStringLiteral("Are You sure you want to delete Exam revision reading list?")));
        popup->reject();
    }

    // The desktop drawer open over a page of the window's size, with the names loaded.
    CustomReadingListDesktopDrawer* openDrawer(QWidget* page) {
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        page->resize(m_window->size());
        auto* drawer = new CustomReadingListDesktopDrawer(page);
        drawer->open();
        return drawer;
    }

    void theDrawerListsTheNamesAndOpensOne() {
        auto* drawer = openDrawer(show(new QWidget));
        QVERIFY(drawer->isOpen());
        QCOMPARE(drawer->listCount(), 2);
        drawer->tapList(1);
        auto* list = qobject_cast<SelectedReadingListDesktopScreen*>(m_root->currentPage());
        QVERIFY(list);
        QCOMPARE(list->listName(), QStringLiteral("Holiday reading"));
    }

    // The names' text follows the window's height while the drawer stays open, as the heading does.
    void theDrawerNamesFollowTheWindowSize() {
        auto* page = show(new QWidget);
        auto* drawer = openDrawer(page);
        QTRY_COMPARE(drawer->listCount(), 2);
        QLabel* row = childWithText<QLabel>(drawer, QStringLiteral("Exam revision"));
        QVERIFY(row);
        const QSize window = m_window->size();
        const auto restore = qScopeGuard([this, window] { m_window->resize(window); });
        const qreal before = row->font().pixelSize();
        m_window->resize(window.width(), window.height() + 300);
        page->resize(m_window->size());
        const int expected = AppFonts::outfit(0.017 * m_window->height()).pixelSize();
        QVERIFY(expected > before);
        QTRY_COMPARE(row->font().pixelSize(), expected);
    }

    // A long name wraps within the panel and a right-to-left name stays in view: no row reaches
    // past the panel's list, which never scrolls sideways.
    void theDrawerKeepsEveryNameInView() {
        const QStringList odd = {
            QStringLiteral("Readings for the final examination session of the third year in public health"),
            QStringLiteral("قائمة القراءة")};
        f->backend.userById(BackendDouble::demoAccount().id)->readingListNames << odd;
        const auto restore = qScopeGuard([this] {
            auto& names = f->backend.userById(BackendDouble::demoAccount().id)->readingListNames;
            names.removeLast();
            names.removeLast();
        });
        auto* drawer = openDrawer(show(new QWidget));
        QTRY_COMPARE(drawer->listCount(), 4);
        auto* scroll = drawer->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCoreApplication::processEvents();
        for (const QString& name : odd) {
            QLabel* row = nullptr;
            for (auto* label : scroll->findChildren<QLabel*>())
                if (label->text() == name)
                    row = label;
            QVERIFY(row);
            const QRect shown(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
            QVERIFY2(shown.left() >= 0 && shown.right() < scroll->viewport()->width(), qPrintable(name));
            // The whole text fits the row's width: wrapped over lines, not cut at the edge.
            QVERIFY2(labelOverflow(row).isEmpty(), qPrintable(name + QLatin1Char(' ') + labelOverflow(row)));
        }
    }

    // While a drawer is open the keyboard focus is inside it: Tab and Backtab never reach the page
    // below; closing it (Escape, its close icon, a tap beside the panel) gives the focus back to
    // the field that had it. Escape is the drawer's even where the page below takes it for itself,
    // as the compact shell does for its back gesture.
    void theDrawerKeepsTheKeyboardFocusWhileOpen_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("closing"); // 0 Escape, 1 the close icon, 2 a tap beside the panel
        QTest::newRow("desktop, Escape") << false << 0;
        QTest::newRow("desktop, close icon") << false << 1;
        QTest::newRow("desktop, tap beside") << false << 2;
        QTest::newRow("compact, Escape") << true << 0;
    }
    void theDrawerKeepsTheKeyboardFocusWhileOpen() {
        QFETCH(bool, compact);
        QFETCH(int, closing);
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* field = new QLineEdit(page);
        column->addWidget(field);
        column->addWidget(new QLineEdit(page));
        column->addStretch(1);
        show(page)->resize(m_window->size());
        int pageEscapes = 0;
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), page), &QShortcut::activated, page,
                [&pageEscapes] { ++pageEscapes; });
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        CustomReadingListDesktopDrawer* drawer =
            compact ? new CustomReadingListDrawer(page, true) : new CustomReadingListDesktopDrawer(page);
        drawer->open();
        QTRY_COMPARE(drawer->listCount(), 2);
        const auto inside = [drawer] {
            QWidget* focused = QApplication::focusWidget();
            return focused && (focused == drawer || drawer->isAncestorOf(focused));
        };
        QVERIFY(inside());
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY2(inside(), QApplication::focusWidget()
                                   ? qPrintable(QApplication::focusWidget()->objectName())
                                   : "no focus");
        }
        if (closing == 0) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (closing == 1) {
            auto* icon = drawer->panel()->findChildren<QLabel*>().value(0);
            QVERIFY(icon && !icon->pixmap().isNull());
            QTest::mouseClick(icon, Qt::LeftButton);
        } else {
            QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(5, drawer->height() / 2));
        }
        QVERIFY(!drawer->isOpen());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(pageEscapes, 0);
    }

    // With more names than the panel shows, the names' column leaves room for the scroll bar: no
    // name, a right-to-left one among them, runs up to it or under it.
    void theDrawerNamesLeaveRoomForTheScrollBar() {
        auto& names = f->backend.userById(BackendDouble::demoAccount().id)->readingListNames;
        const qsizetype before = names.size();
        for (int i = 0; i < 40; ++i)
            names << (i % 2 ? QStringLiteral("قائمة القراءة للفصل الدراسي %1").arg(i)
                            : QStringLiteral("Reading list %1").arg(i));
        const auto restore = qScopeGuard([this, before] {
            auto& all = f->backend.userById(BackendDouble::demoAccount().id)->readingListNames;
            all.resize(before);
        });
        // The application's look: its thin scroll bars come from its style sheet.
        Styles::apply(Styles::themeData(false));
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        auto* drawer = openDrawer(show(new QWidget));
        QTRY_COMPARE(drawer->listCount(), int(before) + 40);
        auto* scroll = drawer->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect barArea(bar->mapTo(scroll, QPoint(0, 0)), bar->size());
        const QList<QLabel*> rows = scroll->widget()->findChildren<QLabel*>();
        QCOMPARE(rows.size(), int(before) + 40);
        for (QLabel* row : rows) {
            const QRect shown(row->mapTo(scroll, QPoint(0, 0)), row->size());
            QVERIFY2(shown.right() + 8 < barArea.left(), qPrintable(QStringLiteral("%1: %2 against %3")
                                                                        .arg(row->text())
                                                                        .arg(shown.right())
                                                                        .arg(barArea.left())));
        }
    }

    // The desktop drawer's "+ Add New" is 11 % of the window wide; the compact drawer's is 44 %
    // of the window, within the drawer (the desktop recommendations page's drawer is narrower).
    void theAddNewButtonTakesItsWidth_data() {
        QTest::addColumn<int>("drawer"); // 0 desktop, 1 compact, 2 compact class with desktop sizes
        QTest::newRow("desktop") << 0;
        QTest::newRow("compact") << 1;
        QTest::newRow("recommendations page") << 2;
    }
    void theAddNewButtonTakesItsWidth() {
        QFETCH(int, drawer);
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = show(new QWidget);
        page->resize(m_window->size());
        CustomReadingListDesktopDrawer* opened = nullptr;
        if (drawer == 0)
            opened = new CustomReadingListDesktopDrawer(page);
        else
            opened = new CustomReadingListDrawer(page, drawer == 1);
        opened->open();
        auto* addNew = childWithText<CustomReadingListButton>(opened, QStringLiteral("+ Add New"));
        QVERIFY(addNew);
        const int window = m_window->width();
        if (drawer == 0) {
            QVERIFY(qAbs(addNew->width() - qRound(0.11 * window)) <= 1);
        } else if (drawer == 1) {
            QVERIFY(qAbs(addNew->width() - qRound(0.44 * window)) <= 1);
        } else {
            QVERIFY(addNew->width() > qRound(0.2 * window));
            QVERIFY(addNew->width() <= qRound(0.28 * window));
        }
        QVERIFY(addNew->geometry().right() <= addNew->parentWidget()->width());
        // A change of window size keeps the share.
        m_window->resize(m_window->width() + 200, m_window->height());
        page->resize(m_window->size());
        const qreal share = drawer == 0 ? 0.11 : 0.44;
        QTRY_VERIFY(drawer == 2 || qAbs(addNew->width() - qRound(share * m_window->width())) <= 1);
        m_window->resize(window, m_window->height());
    }
};

TDL_TEST_MAIN(CollectionScreensTest)
#include "tst_CollectionScreens.moc"
