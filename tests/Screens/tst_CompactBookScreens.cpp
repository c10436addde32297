#include "../Desktop/ScreenFixture.h"
#include "Components/CardGrid.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/ElidedLabel.h"
#include "Components/IconTap.h"
#include "Components/StarRating.h"
#include "Components/TapArea.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "LabelFit.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Book/CompactReviewHeading.h"
#include "Screens/Book/CustomRowBookPage.h"
#include "Screens/Book/ReadingListChoiceDialog.h"
#include "Screens/Book/ReviewBookComponents.h"
#include "Screens/Book/WriteReviewComponents.h"
#include "Shared/Book/ReadingListChoice.h"
#include "Shared/Book/ReviewsArea.h"
#include "Shared/Book/WriteReviewTextField.h"
#include "Shared/Collections/SelectedReadingListComponent.h"
#include "Shared/Collections/SelectedReadingListDesktopScreen.h"
#include "TestEnvironment.h"
#include "UsageEventsCapture.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "l10n/AppLocalizations.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
const QString kEmail = QStringLiteral("Demo@Tamsel.example");

BookPageComponents::Fields page101() {
    BookPageComponents::Fields page;
    page.bookId = QStringLiteral("101");
    page.bookTitle = QStringLiteral("<b>Foundations</b> of Human Anatomy");
    page.authorName = QStringLiteral("Amina Diallo");
    page.thumbnail = QStringLiteral("assets/images/article.png");
    page.totalPages = QStringLiteral("412");
    page.bookSize = QStringLiteral("0.9");
    page.descriptions = QStringLiteral("<p>Bones &amp; muscles</p>");
    page.bookSubjects = QStringLiteral("Medicine");
    page.link = QStringLiteral("https://files.example/book-101.pdf");
    page.sampleLink = QStringLiteral("https://files.example/sample-101.pdf");
    page.publicationType = QStringLiteral("Textbook");
    return page;
}

// The names of the events logged so far.
QStringList eventNames() {
    return ::eventNames(AnalyticsEvents::loggedEvents());
}
} // namespace

class CompactBookScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;
    struct Opening {
        BookOpening book;
        bool desktop;
    };
    QList<Opening> openings;

    BookPageComponents* openPage(BookPageComponents::Fields fields) {
        auto* page = new BookPageComponents(std::move(fields));
        f->root->push(page, {QStringLiteral("BookPageComponents"), {}});
        return page;
    }
    BookPageComponents* openLoadedPage(BookPageComponents::Fields fields) {
        auto* page = openPage(std::move(fields));
        [&] { QTRY_COMPARE(page->shownState(), 2); }();
        return page;
    }

    // The list chooser of the book page of item 101, opened with the names loaded and showing
    // at least the given number of lists.
    ReadingListChoiceDialog* openChooser(BookPageComponents*& page, int lists) {
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        page = openLoadedPage(page101());
        page->actionRow()->tapAddToList();
        auto* chooser = page->findChild<ReadingListChoiceDialog*>();
        if (chooser)
            [&] { QTRY_VERIFY(chooser->checkBox(lists - 1)); }();
        return chooser;
    }
    FavoriteItemProvider* favourites() const { return f->providers.get<FavoriteItemProvider>(); }

private Q_SLOTS:
    void init() {
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        f->providers.get<UserDataProvider>()->userDataModel->oEmail = kEmail.toStdString();
        openings.clear();
        BookOpener::setReaderRoad([this](QWidget*, BookOpening book, bool desktop) -> QCoro::Task<bool> {
            openings.append({book, desktop});
            if (f->openDelayMs > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(f->openDelayMs));
            co_return true;
        });
        enableEvents();
    }
    void cleanup() {
        f.reset();
        AnalyticsEvents::resetForTesting();
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // The page loads the favourites once when it opens: the spinner until they are in, then the
    // page; redraws caused by the holders (the theme, the favourites, a book opening) load nothing
    // again and log no event.
    void favouritesLoadOnceAndBuildsLogNothing() {
        auto* page = openPage(page101());
        QCOMPARE(page->shownState(), 0);
        QTRY_COMPARE(page->shownState(), 2);
        QCOMPARE(page->favouriteLoads(), 1);
        f->providers.get<DarkThemeProvider>()->setDarkTheme(true);
        f->providers.get<HomeProvider>()->setLoader(true);
        QTRY_COMPARE(page->downloadState(), 1);
        f->providers.get<HomeProvider>()->setLoader(false);
        favourites()->setFavoriteItemList(favourites()->_favoriteItemList);
        QTRY_COMPARE(page->downloadState(), 0);
        QTest::qWait(50);
        QCOMPARE(page->favouriteLoads(), 1);
        QCOMPARE(page->shownState(), 2);
        QVERIFY(AnalyticsEvents::calls().isEmpty());
    }

    // A favourites list the backend refuses leaves only "Something went wrong" on the page: no
    // title, no action, no other text; the back arrow stays.
    void favouritesFailing() {
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"));
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        auto* page = openPage(page101());
        QTRY_COMPARE(page->shownState(), 1);
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        QCOMPARE(texts, QStringList{QString::fromUtf8("Quelque chose s'est mal passé")});
        QVERIFY(page->findChild<CustomBookShelfAppBar*>()->backButton()->isVisible());
    }

    // "Favorite" adds the book to the favourites at once (the heart turns orange), then logs
    // "tdl_favorite" with the raw title, the author and the e-mail's digest, the user tagged
    // first; a second tap answers "Already favourite" and logs nothing.
    void favouriteAddsThenLogs() {
        auto* page = openLoadedPage(page101());
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(!page->actionRow()->isFavourite());
        page->actionRow()->tapFavourite();
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        QTRY_VERIFY(page->actionRow()->isFavourite());
        QTRY_COMPARE(AnalyticsEvents::calls(), (QStringList{QStringLiteral("setUserProperty USER_ID=7"),
                                                            QStringLiteral("logEvent tdl_favorite")}));
        const QVariantMap parameters = AnalyticsEvents::loggedEvents().first().parameters;
        QCOMPARE(parameters.value(QStringLiteral("title_name")).toString(), page101().bookTitle);
        QCOMPARE(parameters.value(QStringLiteral("title_author")).toString(), QStringLiteral("Amina Diallo"));
        QCOMPARE(parameters.value(QStringLiteral("USER_ID_2")).toString(),
                 UsageEvents::emailToSha256(kEmail));
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Added to favorites")));
        QTRY_VERIFY(!favourites()->loader());
        QTRY_COMPARE(page->rowState(), 0);
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(f->backend.activities.empty()); // the compact page records no activity

        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        page->actionRow()->tapFavourite();
        QCOMPARE(f->lastToast(), QString::fromUtf8("Déjà favori"));
        QTest::qWait(20);
        QCOMPARE(eventNames(), QStringList{QStringLiteral("tdl_favorite")});
    }

    // Without the user's e-mail the event carries no digest (never the digest of an empty text).
    void eventWithoutTheEmail() {
        f->providers.get<UserDataProvider>()->userDataModel->oEmail.reset();
        auto* page = openLoadedPage(page101());
        page->favourite();
        QTRY_COMPARE(eventNames(), QStringList{QStringLiteral("tdl_favorite")});
        QCOMPARE(
            AnalyticsEvents::loggedEvents().first().parameters.value(QStringLiteral("USER_ID_2")).toString(),
            QString());
        QCOMPARE(AnalyticsEvents::calls().first(), QStringLiteral("setUserProperty USER_ID=7"));
    }

    // Opened from an entry of the favourites list: no "Favorite", and nothing to tap.
    void noFavouriteFromTheFavouritesList() {
        BookPageComponents::Fields fields = page101();
        fields.showFavourite = false;
        fields.testFavourite = false;
        auto* page = openLoadedPage(fields);
        QVERIFY(!page->actionRow()->favouriteShown());
        QVERIFY(!page->actionRow()->findChild<TapArea*>(QStringLiteral("favourite"))->isVisible());
        page->favourite();
        QTest::qWait(20);
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(AnalyticsEvents::calls().isEmpty());
    }

    // "Download" opens the compact reader with the page's values as given, then logs
    // "tdl_download"; without a document it says so and logs nothing.
    void download_data() {
        QTest::addColumn<bool>("withLink");
        QTest::newRow("document") << true;
        QTest::newRow("no document") << false;
    }
    void download() {
        QFETCH(bool, withLink);
        BookPageComponents::Fields fields = page101();
        if (!withLink)
            fields.link.reset();
        f->openDelayMs = 500;
        auto* page = openLoadedPage(fields);
        page->download();
        if (!withLink) {
            QCOMPARE(f->lastToast(), QStringLiteral("No response from server"));
            QTest::qWait(150);
            QVERIFY(openings.isEmpty());
            QVERIFY(AnalyticsEvents::calls().isEmpty());
            return;
        }
        QTRY_COMPARE(openings.size(), 1);
        QVERIFY(!openings[0].desktop);
        const BookOpening& book = openings[0].book;
        QCOMPARE(book.title, page101().bookTitle);
        QCOMPARE(book.description, page101().descriptions);
        QCOMPARE(book.publicationType, QStringLiteral("Textbook"));
        QCOMPARE(book.sampleLink, QStringLiteral("https://files.example/sample-101.pdf"));
        QCOMPARE(book.fileLink, *page101().link);
        QCOMPARE(book.bookId, QStringLiteral("101"));
        // Logged once the reader opened, not before.
        QTest::qWait(50);
        QVERIFY(AnalyticsEvents::calls().isEmpty());
        QTRY_COMPARE(eventNames(), QStringList{QStringLiteral("tdl_download")});
        QCOMPARE(
            AnalyticsEvents::loggedEvents().first().parameters.value(QStringLiteral("title_name")).toString(),
            page101().bookTitle);
        QTest::qWait(600);
        QVERIFY(f->backend.activities.empty());
    }

    // A page closed while its book opens or its favourites load is left alone; the event still
    // goes out.
    void closedWhileWaiting() {
        f->openDelayMs = 150;
        auto* page = openLoadedPage(page101());
        QPointer<BookPageComponents> watched(page);
        page->download();
        f->root->pop();
        QTRY_VERIFY(!watched);
        QTRY_COMPARE(eventNames(), QStringList{QStringLiteral("tdl_download")});

        f->now = f->now.addDays(2); // the cached list has gone stale: the page asks the backend
        f->backend.clearRequests();
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(200, "[]").after(200), 1);
        auto* second = openPage(page101());
        QPointer<BookPageComponents> watchedSecond(second);
        QCOMPARE(second->shownState(), 0);
        f->root->pop();
        QTRY_VERIFY(!watchedSecond);
        QTRY_VERIFY(!favourites()->loader());
        QCOMPARE(f->requestsTo("/api/annotations"), 1);
    }

    // The list chooser: "Save" without a choice asks for one and keeps the dialog; tapping the
    // chosen list again clears the choice; a save logs "tdl_add_to_list" and adds the book; the
    // choice stays for the next opening.
    void readingListChooser() {
        BookPageComponents* page = nullptr;
        auto* chooser = openChooser(page, 2);
        QVERIFY(chooser);
        chooser->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Enter a Title"));
        QVERIFY(chooser->isVisible());
        chooser->checkBox(0)->click();
        chooser->checkBox(1)->click();
        QVERIFY(!chooser->checkBox(0)->isChecked());
        QVERIFY(chooser->checkBox(1)->isChecked());
        chooser->checkBox(1)->click();
        QVERIFY(!page->listChoice()->chosenList());
        QCOMPARE(page->listChoice()->chosenListName(), QString());
        chooser->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Enter a Title"));
        chooser->checkBox(1)->click();
        QCOMPARE(page->listChoice()->chosenListName(), QStringLiteral("Holiday reading"));
        QPointer<ReadingListChoiceDialog> watched(chooser);
        f->backend.clearRequests();
        chooser->save();
        QVERIFY(page->listChoice()->isSaving());
        QTRY_VERIFY(!watched);
        QVERIFY(!page->listChoice()->isSaving());
        QCOMPARE(f->lastToast(), QStringLiteral("Added successfully"));
        QVERIFY(f->backend.lastRequest().body.contains("\"value_resource_id\":101"));
        QVERIFY(f->backend.lastRequest().body.contains("Holiday reading"));
        QTRY_COMPARE(eventNames(), QStringList{QStringLiteral("tdl_add_to_list")});
        page->addToList();
        chooser = page->findChild<ReadingListChoiceDialog*>();
        QTRY_VERIFY(chooser && chooser->checkBox(1));
        QVERIFY(chooser->checkBox(1)->isChecked());
        chooser->reject();
    }

    // Long and right-to-left names wrap within the list, which never scrolls sideways: every name
    // shows in view, whole or ending in an ellipsis.
    void theChooserKeepsEveryNameInView() {
        const QStringList odd = {
            QStringLiteral("Readings for the final examination session of the third year in public health"),
            QStringLiteral("ReadingsForTheFinalExaminationSessionOfTheThirdYearInPublicHealthAndNursing"),
            QStringLiteral("قائمة القراءة")};
        auto& names = f->backend.userById(BackendDouble::demoAccount().id)->readingListNames;
        names << odd;
        const auto restore = qScopeGuard([&names] {
            for (int i = 0; i < 3; ++i)
                names.removeLast();
        });
        BookPageComponents* page = nullptr;
        auto* chooser = openChooser(page, 5);
        QVERIFY(chooser);
        auto* scroll = chooser->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->viewport()->width() > 100);
        QCoreApplication::processEvents();
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        for (const QString& name : odd) {
            ElidedLabel* shown = nullptr;
            for (auto* label : scroll->findChildren<ElidedLabel*>())
                if (label->fullText() == name)
                    shown = label;
            QVERIFY2(shown, qPrintable(name));
            const QRect at(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size());
            QVERIFY2(at.left() >= 0 && at.right() < scroll->viewport()->width(), qPrintable(name));
            QTRY_VERIFY2(labelOverflow(shown).isEmpty(),
                         qPrintable(name + QLatin1Char(' ') + labelOverflow(shown)));
        }
        chooser->reject();
    }

    // Without the events service, "Save" still adds the book.
    void savingWithoutEvents() {
        AnalyticsEvents::resetForTesting();
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = openLoadedPage(page101());
        page->listChoice()->toggle(0);
        awaitTask(page->saveToList({}));
        QCOMPARE(f->lastToast(), QStringLiteral("Added successfully"));
        QVERIFY(AnalyticsEvents::calls().isEmpty());
    }

    // The compact reading-list screen opens the compact page with the entry's document and the
    // type "article"; the desktop one keeps the desktop page.
    void readingListScreenOpensTheCompactPage() {
        f->backend.addAnnotation(7, QStringLiteral("describing"), QStringLiteral("1"),
                                 QStringLiteral("Exam revision"), {101});
        auto* lists = f->providers.get<ReadingListProvider>();
        awaitTask(lists->getReadingListData());
        auto* compact = new SelectedReadingListComponent(QStringLiteral("Exam revision"));
        f->root->push(compact, {});
        awaitTask(compact->load());
        QVERIFY(lists->selectedReadingListLength() > 0);
        // A click on the card, as a reader makes it: the page opens while the list below redraws.
        QWidget* card = compact->grid()->cells().value(0);
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 3, card->height() - 4));
        auto* page = f->top<BookPageComponents>(f->root);
        QVERIFY(page);
        QCOMPARE(page->fields().publicationType, QStringLiteral("article"));
        QCOMPARE(page->fields().bookId, lists->getBookId(0));
        QCOMPARE(page->fields().link.value_or(QString()), lists->getLink(0));
        QVERIFY(page->fields().showFavourite);
        QTRY_COMPARE(page->shownState(), 2);
        f->root->pop();
        f->root->pop();

        auto* desktop = new SelectedReadingListDesktopScreen(QStringLiteral("Exam revision"));
        f->root->push(desktop, {});
        awaitTask(desktop->load());
        desktop->tapCell(0);
        QVERIFY(f->top<BookPageScreenDesktop>(f->root));
    }

    // The compact book page and its reviews page show the item's own rating beside the star once
    // its ratings are loaded; the form, which loads none, shows no number.
    void theItemsOwnRatingBesideTheStar_data() {
        QTest::addColumn<QStringList>("ratings");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no rating") << QStringList{} << "";
        QTest::newRow("two and three") << QStringList{"2", "3"} << "2.5";
    }
    void theItemsOwnRatingBesideTheStar() {
        QFETCH(QStringList, ratings);
        QFETCH(QString, shown);
        for (const QString& stars : ratings)
            f->backend.addAnnotation(4, QStringLiteral("assessing"), stars, QString(), {101});
        const QStringList numbers = shown.isEmpty() ? QStringList() : QStringList{shown};
        auto* page = openLoadedPage(page101());
        // The page asks for the item's ratings (a page that never loads them shows no number
        // either), then shows what it made of the answer.
        QVERIFY2(QTest::qWaitFor([this] { return f->ratingRequests() >= 1; }, 3000),
                 "the page did not ask for the item's ratings");
        if (shown.isEmpty())
            QTest::qWait(100);
        QTRY_COMPARE(ScreenFixture::numbersShown(page), numbers);
        page->readReviews();
        auto* reviews = f->top<ReviewBookComponents>(f->root);
        QTRY_COMPARE(reviews->reviews()->shownState(),
                     int(ratings.isEmpty() ? ReviewsArea::NoReviews : ReviewsArea::Entry));
        QCOMPARE(ScreenFixture::numbersShown(reviews->heading()), numbers);
        reviews->writeReview();
        auto* form = f->top<WriteReviewComponents>(f->root);
        QVERIFY(form);
        QCOMPARE(ScreenFixture::numbersShown(form), QStringList());
    }

    // The mean beside the compact book page's star follows the user's own new rating: once the
    // review is saved, the page below the reviews shows the mean with it.
    void theMeanFollowsTheUsersOwnRating() {
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("2"), QString(), {101});
        auto* page = openLoadedPage(page101());
        QTRY_COMPARE(ScreenFixture::numbersShown(page), QStringList{"2"});
        page->readReviews();
        auto* reviews = f->top<ReviewBookComponents>(f->root);
        QVERIFY(reviews);
        QTRY_COMPARE(reviews->reviews()->shownState(), int(ReviewsArea::Entry));
        reviews->writeReview();
        auto* form = f->top<WriteReviewComponents>(f->root);
        QVERIFY(form);
        form->stars()->setValue(5);
        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QTRY_COMPARE(f->top<ReviewBookComponents>(f->root), reviews);
        f->root->pop();
        QCOMPARE(f->top<BookPageComponents>(f->root), page);
        QTRY_COMPARE(ScreenFixture::numbersShown(page), QStringList{"3.5"});
    }

    // The reviews page loads once on opening, not at each redraw; the form shows one star with no
    // rating chosen, checks the stars then the text, posts, thanks and closes; the page reloads.
    void reviewsAndTheForm() {
        auto* page = openLoadedPage(page101());
        page->readReviews();
        auto* reviews = f->top<ReviewBookComponents>(f->root);
        QVERIFY(reviews);
        QCOMPARE(reviews->values().bookTitle, page101().bookTitle); // passed on unchanged, shown clean
        QCOMPARE(static_cast<ElidedLabel*>(reviews->heading()->titleLabel())->fullText(),
                 QStringLiteral("Foundations of Human Anatomy"));
        QCOMPARE(reviews->values().bookId, QStringLiteral("101"));
        QTRY_COMPARE(reviews->reviews()->shownState(), int(ReviewsArea::NoReviews));
        f->providers.get<DarkThemeProvider>()->setDarkTheme(true);
        QTest::qWait(50);
        QCOMPARE(reviews->reviews()->loadCount(), 1);

        reviews->writeReview();
        auto* form = f->top<WriteReviewComponents>(f->root);
        QVERIFY(form);
        QVERIFY(!form->stars()->value());
        // The first star alone is drawn filled before a tap.
        const QImage before = form->stars()->grab().toImage();
        const int firstStarEnd = before.width() / 5;
        int firstOrange = 0;
        int otherOrange = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixelColor(x, y).red() > 200 && before.pixelColor(x, y).blue() < 80)
                    ++(x < firstStarEnd ? firstOrange : otherOrange);
        QVERIFY(firstOrange > 20);
        QCOMPARE(otherOrange, 0);

        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Please give rating"));
        form->stars()->setValue(4);
        form->textField()->clear();
        f->backend.clearRequests();
        form->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Please give a review"));
        QTest::qWait(30);
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 0);

        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QCOMPARE(form->saveState(), 1);
        QTRY_COMPARE(f->top<ReviewBookComponents>(f->root), reviews);
        QVERIFY(f->toasts().contains(QStringLiteral("Thank you for the review")));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 2);
        QTRY_COMPARE(reviews->reviews()->shownState(), int(ReviewsArea::Entry));
        QCOMPARE(reviews->reviews()->loadCount(), 2);
        QCOMPARE(reviews->reviews()->entryComment()->text(), QStringLiteral("Good book"));
        QCOMPARE(*reviews->reviews()->entryStars()->value(), 4);
    }
};

TDL_TEST_MAIN(CompactBookScreensTest)
#include "tst_CompactBookScreens.moc"
