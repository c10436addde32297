#include "BackendRoutes.h"
#include "Components/ConfettiOverlay.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomReadingListButton.h"
#include "Components/ElidedLabel.h"
#include "Components/MarkdownView.h"
#include "Components/StarRating.h"
#include "Components/Styles.h"
#include "Components/SummaryReadAloud.h"
#include "Components/TapArea.h"
#include "Components/TapButton.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Book/ReadReviewScreenDesktop.h"
#include "Desktop/Book/ReadingListChooserDesktop.h"
#include "Desktop/Book/WriteReviewScreenDesktop.h"
#include "Desktop/Summary/SummaryScreenDesktop.h"
#include "HttpDoubleServer.h"
#include "LabelFit.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Model/Stored/SummaryInfo.h"
#include "Providers/BoxLease.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/SignOut.h"
#include "Providers/SummaryProvider.h"
#include "RowLevel.h"
#include "ScreenFixture.h"
#include "Shared/Book/ReadingListChoice.h"
#include "Shared/Book/WriteReviewTextField.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Shared/Home/BookPageWidgetDesktop.h"
#include "TestEnvironment.h"
#include "Utils/ReadAloudText.h"
#include "l10n/AppLocalizations.h"
#include "store/VornX.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>
#include <execinfo.h>
#include <qcoro/qcorotimer.h>

using Json = nlohmann::ordered_json;

namespace {
// A speech engine that records what it was asked and completes or fails when told.
class FakeSpeechEngine : public SpeechEngine {
public:
    QStringList spoken;
    QString language;
    QList<double> rates;
    int stops = 0;
    bool failSetUp = false;
    bool failSpeak = false;

    bool setLanguage(const QString& l) override {
        language = l;
        return !failSetUp;
    }
    bool setSpeechRate(double rate) override {
        rates << rate;
        return !failSetUp;
    }
    bool setVolume(double) override { return !failSetUp; }
    bool setPitch(double) override { return !failSetUp; }
    bool speak(const QString& text) override {
        if (failSpeak)
            return false;
        spoken << text;
        return true;
    }
    void stop() override { ++stops; }
    QString errorString() const override {
        return failSetUp ? QStringLiteral("no voice") : QStringLiteral("busy");
    }
    void complete() { Q_EMIT completed(); }
    void fail(const QString& message) { Q_EMIT errorOccurred(message); }
};

BookPageFields page101() {
    BookPageFields page;
    page.bookId = QStringLiteral("101");
    page.bookTitle = QStringLiteral("<b>Foundations</b> of Human Anatomy");
    page.authorName = QStringLiteral("Amina Diallo");
    page.thumbnail = QStringLiteral("assets/images/article.png");
    page.totalPages = QStringLiteral("412");
    page.bookSize = QStringLiteral("0.9");
    page.descriptions = QStringLiteral("<p>Bones &amp; muscles</p>");
    page.bookSubjects = QStringLiteral("Medicine");
    page.link = QStringLiteral("https://files.example/book-101.pdf");
    return page;
}

// The first label of the page whose text (as shown, maybe broken over lines) begins as that text.
QLabel* labelShowing(const QWidget* page, const QString& text) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text().startsWith(text.left(10)))
            return label;
    return nullptr;
}

QString words(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("word%1").arg(i % 10);
    return list.join(QLatin1Char(' '));
}
} // namespace

class BookScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;
    FakeSpeechEngine* engine = nullptr;

    BookPageScreenDesktop* openPage(BookPageFields fields) {
        auto* page = new BookPageScreenDesktop(std::move(fields));
        f->tab->push(page, {QStringLiteral("bookPageScreenDesktop"), {}});
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return page;
    }

    // The page of item 101 with its list chooser open, once the chooser shows the user's lists
    // (null when it never does).
    ReadingListChooserDesktop* openChooser(BookPageScreenDesktop*& page) {
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        page = openPage(page101());
        page->addToList();
        auto* chooser = page->findChild<ReadingListChooserDesktop*>();
        const bool shown = chooser && QTest::qWaitFor([chooser] { return chooser->checkBox(1) != nullptr; });
        return shown ? chooser : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    void init() {
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        SpeechEngine::setFactory([this] {
            auto fake = std::make_unique<FakeSpeechEngine>();
            engine = fake.get();
            return fake;
        });
        MarkdownView::setUrlOpener([](const QUrl&) { return true; });
    }
    void cleanup() {
        f.reset();
        SpeechEngine::setFactory({});
        MarkdownView::setUrlOpener({});
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
    }

    // A subject too long for its chip ends in an ellipsis on the chip's one line, inside its
    // padding, rather than losing its last words: one far too long, and one that just fits the
    // width inside the padding, which the chip shows whole on its line (the text is not indented
    // within that width).
    void aLongSubjectEndsInAnEllipsis_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("justFits");
        QTest::newRow("far too long, 1280 x 800") << QSize(1280, 800) << false;
        QTest::newRow("far too long, 1440 x 900") << QSize(1440, 900) << false;
        QTest::newRow("just fits inside the padding, 1440 x 900") << QSize(1440, 900) << true;
        QTest::newRow("just fits inside the padding, 1024 x 700") << QSize(1024, 700) << true;
    }
    void aLongSubjectEndsInAnEllipsis() {
        QFETCH(QSize, window);
        QFETCH(bool, justFits);
        Styles::apply(Styles::themeData(false));
        f->window.resize(window);
        const QString words = QStringLiteral("Public health, epidemiology, tropical medicine, nursing, "
                                             "pharmacology, statistics and health systems");
        BookPageFields fields = page101();
        fields.bookSubjects = words;
        if (justFits) {
            // A subject a pixel or two narrower than the room inside the chip's padding.
            auto* probe = openPage(fields);
            auto* probeChip = probe->findChild<ElidedLabel*>(QStringLiteral("subjectChip"));
            QVERIFY(probeChip);
            QTRY_VERIFY(probeChip->isVisible());
            const QFontMetrics metrics(probeChip->font());
            const int room = probeChip->contentsRect().width();
            QString subject;
            for (int from = 0; from < words.size() && subject.isEmpty(); ++from) {
                QString text;
                for (const QChar c : words.mid(from) + words) {
                    if (metrics.horizontalAdvance(text + c) > room)
                        break;
                    text += c;
                }
                if (text.back() != QLatin1Char(' ') && metrics.horizontalAdvance(text) > room - 3)
                    subject = text;
            }
            QVERIFY(!subject.isEmpty());
            fields.bookSubjects = subject;
            f->tab->pop();
        }
        auto* page = openPage(fields);
        auto* chip = page->findChild<ElidedLabel*>(QStringLiteral("subjectChip"));
        QVERIFY(chip);
        QTRY_VERIFY(chip->isVisible());
        QCoreApplication::processEvents();
        if (justFits)
            QCOMPARE(chip->text(), fields.bookSubjects);
        else
            QVERIFY2(chip->text().endsWith(QChar(0x2026)), qPrintable(chip->text()));
        // The room the label gives its text: inside its padding, less its indent (by default
        // half an "x" on a label with a frame, as the padding makes it) and margins.
        const int indent = chip->indent() >= 0 ? chip->indent()
                           : chip->frameWidth() > 0
                               ? chip->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                               : 0;
        const int room = chip->contentsRect().width() - indent - 2 * chip->margin();
        QVERIFY2(chip->fontMetrics().horizontalAdvance(chip->text()) <= room,
                 qPrintable(QStringLiteral("%1 in %2").arg(chip->text()).arg(room)));
    }

    // A tap outside the reading-list chooser, or outside the "+ Add New List" dialog, closes it as
    // its close cross does: no request, nothing chosen, and the tap goes no further (the page's
    // back arrow under it does not close the page).
    void aTapOutsideClosesTheListDialogs_data() {
        QTest::addColumn<bool>("createDialog");
        QTest::newRow("the chooser") << false;
        QTest::newRow("the + Add New List dialog") << true;
    }
    void aTapOutsideClosesTheListDialogs() {
        QFETCH(bool, createDialog);
        BookPageScreenDesktop* page = nullptr;
        ReadingListChooserDesktop* chooser = openChooser(page);
        QVERIFY(chooser);
        QPointer<QDialog> dialog = chooser;
        if (createDialog) {
            chooser->addNewList();
            QTRY_VERIFY(chooser == nullptr || !chooser->isVisible());
            QTRY_VERIFY((dialog = page->findChild<QDialog*>(QStringLiteral("ReadingListCreateDialog"))));
            QTRY_VERIFY(dialog->findChild<ReadingListDesktopAlertBox*>());
        }
        QTRY_VERIFY(dialog->isVisible());
        QCoreApplication::processEvents();
        auto* back = page->findChild<QWidget*>(QStringLiteral("back"));
        QVERIFY(back && back->isVisible());
        const QPoint at = back->mapTo(&f->window, back->rect().center());
        QVERIFY(!dialog->frameGeometry().contains(f->window.mapToGlobal(at)));
        f->backend.clearRequests();
        const int toasts = f->toasts().size();
        QTest::mouseClick(f->window.windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        QTest::qWait(100);
        QCOMPARE(f->top<BookPageScreenDesktop>(f->tab), page);
        QVERIFY(!page->listChoice()->chosenList());
        QCOMPARE(f->toasts().size(), toasts);
        for (const RecordedRequest& request : f->backend.requests())
            QVERIFY2(request.method == "GET", request.method + ' ' + request.path);
        // A tap inside the dialog leaves it open.
        page->addToList();
        auto* again = page->findChild<ReadingListChooserDesktop*>();
        QTRY_VERIFY(again && again->isVisible());
        QTest::mouseClick(again->windowHandle(), Qt::LeftButton, {}, QPoint(again->width() / 2, 10));
        QTest::qWait(50);
        QVERIFY(again->isVisible());
        again->reject();
    }

    // The cover's frame has a cover's proportions, so that the picture, drawn to cover it, keeps
    // its sides; the cover and the details share the width 2 : 5.
    void theCoverKeepsItsProportionsAndItsShare_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("1024 x 700") << QSize(1024, 700) << QStringLiteral("Foundations of Human Anatomy");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QStringLiteral("Foundations of Human Anatomy");
    }
    void theCoverKeepsItsProportionsAndItsShare() {
        QFETCH(QSize, window);
        QFETCH(QString, title);
        f->window.resize(window);
        BookPageFields fields = page101();
        fields.bookTitle = title;
        auto* page = openPage(fields);
        auto* cover = page->findChild<CustomNetworkImage*>();
        auto* frame = page->findChild<QWidget*>(QStringLiteral("coverFrame"));
        QVERIFY(cover && frame);
        QTRY_VERIFY(cover->isVisible() && cover->width() > 50);
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(qAbs(cover->width() * 3 - cover->height() * 2) <= 4,
                 qPrintable(QStringLiteral("cover %1 x %2").arg(cover->width()).arg(cover->height())));
        // The title spans the details' width.
        QLabel* shownTitle = labelShowing(page, title);
        QVERIFY(shownTitle);
        QCOMPARE(labelOverflow(shownTitle), QString());
        const double share = double(frame->width()) / double(shownTitle->width());
        QVERIFY2(
            qAbs(share - 2.0 / 5.0) < 0.02,
            qPrintable(QStringLiteral("cover %1, details %2").arg(frame->width()).arg(shownTitle->width())));
    }

    // The review form shows the reviews page's cover: a frame of a cover's proportions at the top
    // of its column, of the same size, whatever the window; the picture is not cut to the column.
    void theReviewFormShowsTheReviewsPagesCover_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1440 x 900") << QSize(1440, 900);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("1280 x 1000") << QSize(1280, 1000);
    }
    void theReviewFormShowsTheReviewsPagesCover() {
        QFETCH(QSize, window);
        f->window.resize(window);
        const ReviewPageValues values{QStringLiteral("Principles of Biochemistry"),
                                      QStringLiteral("Grace Okafor"),
                                      QStringLiteral("assets/images/article.png"), QStringLiteral("105")};
        QList<QRect> covers;
        for (const bool form : {false, true}) {
            QWidget* page = form ? static_cast<QWidget*>(new WriteReviewScreenDesktop(values))
                                 : static_cast<QWidget*>(new ReadReviewScreenDesktop(values));
            f->tab->push(page, {});
            auto* cover = page->findChild<CustomNetworkImage*>();
            QVERIFY(cover);
            QTRY_VERIFY(cover->isVisible() && cover->width() > 50);
            for (int pass = 0; pass < 8; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY2(qAbs(cover->width() * 3 - cover->height() * 2) <= 4,
                     qPrintable(QStringLiteral("cover %1 x %2").arg(cover->width()).arg(cover->height())));
            covers << QRect(cover->mapTo(page, QPoint(0, 0)), cover->size());
            f->tab->pop();
        }
        QCOMPARE(covers.at(1), covers.at(0));
    }

    // A title of one word far longer than the details are wide breaks inside itself and is read
    // whole, and the cover's column keeps its 2 : 5 share of the row beside it; an author name of
    // one long word stays inside the details too.
    void aTitleOfOneLongWordLeavesTheCoverItsShare_data() {
        QTest::addColumn<bool>("reviewsPage");
        QTest::addColumn<QSize>("window");
        QTest::newRow("book page, 1280 x 800") << false << QSize(1280, 800);
        QTest::newRow("book page, 1024 x 700") << false << QSize(1024, 700);
        QTest::newRow("reviews page, 1280 x 800") << true << QSize(1280, 800);
    }
    void aTitleOfOneLongWordLeavesTheCoverItsShare() {
        QFETCH(bool, reviewsPage);
        QFETCH(QSize, window);
        const QString word =
            QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").repeated(5).left(200);
        const QString author = QStringLiteral("Konstantinopoulou").repeated(9);
        f->window.resize(window);
        QWidget* page = nullptr;
        if (reviewsPage) {
            page = new ReadReviewScreenDesktop(
                {word, author, QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
            f->tab->push(page, {});
        } else {
            BookPageFields fields = page101();
            fields.bookTitle = word;
            fields.authorName = author;
            page = openPage(fields);
        }
        QTRY_VERIFY(page->isVisible());
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QLabel* title = labelShowing(page, word);
        QVERIFY(title);
        QCOMPARE(title->text().remove(QLatin1Char('\n')), word);
        QCOMPARE(labelOverflow(title), QString());
        // The two columns of the row: the page's children that hold the cover and the title.
        const auto columnOf = [page](QWidget* widget) {
            while (widget && widget->parentWidget() != page)
                widget = widget->parentWidget();
            return widget;
        };
        QWidget* cover = columnOf(page->findChild<CustomNetworkImage*>());
        QWidget* details = columnOf(title);
        QVERIFY(cover && details);
        const double share = double(cover->width()) / double(cover->width() + details->width());
        QVERIFY2(
            qAbs(share - 2.0 / 7.0) < 0.01,
            qPrintable(QStringLiteral("cover %1, details %2").arg(cover->width()).arg(details->width())));
        QLabel* shownAuthor = labelShowing(page, author);
        QVERIFY(shownAuthor);
        QCOMPARE(labelOverflow(shownAuthor), QString());
        QVERIFY(shownAuthor->geometry().right() <= details->width());
    }

    // Download opens the reader with the cleaned title and description, "book" for a missing type
    // and the "download" activity once the opening returned; without a document nothing opens.
    void downloadFromTheBookPage() {
        auto* page = openPage(page101());
        // Download and the subject chip show whole, also after the window changed size.
        f->window.resize(1300, 820);
        auto* button = page->findChild<QWidget*>(QStringLiteral("download"));
        auto* chip = page->findChild<QWidget*>(QStringLiteral("subjectChip"));
        QTRY_COMPARE(button->visibleRegion().boundingRect(), button->rect());
        QTRY_COMPARE(button->parentWidget()->width(), button->width());
        QVERIFY(chip->height() > chip->fontMetrics().height());
        QTRY_VERIFY(chip->width() > chip->fontMetrics().horizontalAdvance(page101().bookSubjects));
        page->download();
        QTRY_COMPARE(f->opened.size(), 1);
        const BookOpening& book = f->opened.first();
        QCOMPARE(book.title, QStringLiteral("Foundations of Human Anatomy"));
        QCOMPARE(book.description, QStringLiteral("Bones & muscles"));
        QCOMPARE(book.publicationType, QStringLiteral("book"));
        QCOMPARE(book.sampleLink, QString());
        QCOMPARE(book.fileLink, QStringLiteral("https://files.example/book-101.pdf"));
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.front()["event_type"], Json("download"));
        // The opening road's loader flag shows the spinner in place of Download.
        f->providers.get<HomeProvider>()->setLoader(true);
        QTRY_COMPARE(page->downloadState(), 1);
        f->providers.get<HomeProvider>()->setLoader(false);
        QTRY_COMPARE(page->downloadState(), 0);

        BookPageFields noLink = page101();
        noLink.link.reset();
        auto* second = openPage(noLink);
        second->download();
        QCOMPARE(f->lastToast(), QStringLiteral("No response from server"));
        QCOMPARE(f->opened.size(), 1);
    }

    // A theme switch sets the application's look again; the labels under the actions keep their
    // size (the Favourite one stands in a stacked widget, which lost its font).
    void aThemeSwitchKeepsTheActionLabels() {
        const QFont appFont = QApplication::font();
        const QPalette appPalette = QApplication::palette();
        Styles::apply(Styles::themeData(false));
        auto* page = openPage(page101());
        auto label = [page](const QString& text) -> QLabel* {
            for (QLabel* l : page->findChildren<QLabel*>())
                if (l->text() == text)
                    return l;
            return nullptr;
        };
        QLabel* favourite = label(QStringLiteral("Favourite"));
        QLabel* add = label(QStringLiteral("Add to List"));
        QVERIFY(favourite && add);
        const int size = add->font().pixelSize();
        QVERIFY(size > 0);
        QCOMPARE(favourite->font().pixelSize(), size);
        for (bool dark : {true, false}) {
            Styles::apply(Styles::themeData(dark));
            QCoreApplication::processEvents();
            QCOMPARE(favourite->font().pixelSize(), size);
            QCOMPARE(add->font().pixelSize(), size);
        }
        qApp->setStyleSheet(QString());
        QApplication::setPalette(appPalette);
        QApplication::setFont(appFont);
    }

    // From the favourites tab every action takes the catalogue item's id; the Favourite control
    // is left out.
    void fromFavouritesEveryActionUsesTheItem() {
        BookPageFields fields = page101();
        fields.bookId = QStringLiteral("5123"); // the favourite record
        fields.itemId = QStringLiteral("101");
        fields.fromFavourites = true;
        auto* page = openPage(fields);
        QVERIFY(!page->favouriteShown());
        page->download();
        QTRY_COMPARE(f->opened.size(), 1);
        QCOMPARE(f->opened[0].bookId, QStringLiteral("101"));
        page->readReviews();
        auto* reviews = f->top<ReadReviewScreenDesktop>(f->tab);
        QVERIFY(reviews);
        QTRY_VERIFY(f->backend.lastRequest().queryValue(QStringLiteral("resource_id")) ==
                    QLatin1String("101"));
        f->tab->pop();
        page->showSummaryModal();
        QTRY_VERIFY(f->top<SummaryScreenDesktop>(f->tab));
        QCOMPARE(f->requestsTo("/api/get-book-summary/101"), 1);
    }

    // Favourite: "Already favourite" for a favourite, else the record, the heart turning orange
    // and the activity once the request returned.
    void favouriteFromTheBookPage() {
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        auto* page = openPage(page101());
        page->favourite();
        // The page's record joins the list at once.
        const auto& record = f->providers.get<FavoriteItemProvider>()->_favoriteItemList.back();
        QCOMPARE(*record.targetSources->front().oModuleAccessMedia->original->filesize, std::int64_t(943718));
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Added to favorites")));
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.front()["event_type"], Json("favourite"));
        QTRY_VERIFY(!f->providers.get<FavoriteItemProvider>()->loader());
        QTRY_VERIFY(f->providers.get<FavoriteItemProvider>()->isItemFavorite(QStringLiteral("101")));
        page->favourite();
        QCOMPARE(f->lastToast(), QStringLiteral("Already favourite"));
    }

    // The favourite record that the book page and the book card build reaches the debug log as
    // its JSON writing: the item's id, one target, the head's texts as null.
    void theFavouriteRecordIsLogged_data() {
        QTest::addColumn<bool>("card");
        QTest::newRow("book page") << false;
        QTest::newRow("book card") << true;
    }
    void theFavouriteRecordIsLogged() {
        QFETCH(bool, card);
        auto* favourites = f->providers.get<FavoriteItemProvider>();
        awaitTask(favourites->getFavoriteItemList(true));
        LogCapture log;
        if (card) {
            BookPageWidgetDesktop::Fields fields;
            fields.bookId = QStringLiteral("101");
            fields.bookName = QStringLiteral("<b>Foundations</b> of Human Anatomy");
            fields.authorName = QStringLiteral("Amina Diallo");
            fields.bookImage = QStringLiteral("https://files.example/cover-101.jpg");
            auto* widget = new BookPageWidgetDesktop(fields);
            f->tab->push(widget, {});
            widget->tapHeart();
        } else {
            openPage(page101())->favourite();
        }
        // The record joined the list at once, as built.
        const Json built = favourites->_favoriteItemList.back().toJson();
        QStringList lines;
        for (const QString& line : log.lines())
            if (line.contains(QStringLiteral("favourite record: ")))
                lines << line.mid(line.indexOf(QStringLiteral("favourite record: ")) + 18);
        QCOMPARE(lines.size(), 1);
        const Json logged = Json::parse(lines.front().toStdString());
        QCOMPARE(logged, built);
        QCOMPARE(logged["o:id"], Json(101));
        QVERIFY(logged["@id"].is_null() && logged["o:title"].is_null());
        QCOMPARE(logged["target_sources"].size(), std::size_t(1));
        QCOMPARE(logged["target_sources"][0]["dcterms:title"][0]["@value"],
                 Json("<b>Foundations</b> of Human Anatomy"));
        QTRY_VERIFY(!favourites->loader());
    }

    // The activities follow every outcome: a reader that did not open still counts as a
    // download, a favourite the backend refused still counts as a favourite.
    void activitiesFollowEveryOutcome() {
        awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteItemList(true));
        auto* page = openPage(page101());
        f->openSucceeds = false;
        page->download();
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.front()["event_type"], Json("download"));
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        page->favourite();
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Failed to add to favorites")));
        QTRY_COMPARE(f->backend.activities.size(), 2);
        QCOMPARE(f->backend.activities.back()["event_type"], Json("favourite"));
    }

    // A theme switch leaves the labels under the Add to List and Favourite icons at their size:
    // the one in a stack of pages was polished before it had its font, and a font follows the
    // window after it changed size.
    void actionLabelsKeepTheirSizeOverThemeSwitches_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("startDark");
        QTest::addColumn<QSize>("window");
        QTest::newRow("favourite, light to dark") << QStringLiteral("Favourite") << false << QSize();
        QTest::newRow("favourite, dark to light") << QStringLiteral("Favourite") << true << QSize();
        QTest::newRow("favourite, after a resize")
            << QStringLiteral("Favourite") << false << QSize(1300, 900);
        QTest::newRow("add to list, after a resize")
            << QStringLiteral("Add to List") << true << QSize(1300, 900);
    }
    void actionLabelsKeepTheirSizeOverThemeSwitches() {
        QFETCH(QString, label);
        QFETCH(bool, startDark);
        QFETCH(QSize, window);
        auto* theme = f->providers.get<DarkThemeProvider>();
        const QString sheet = qApp->styleSheet();
        const QPalette palette = QApplication::palette();
        const QFont font = QApplication::font();
        const auto restore = qScopeGuard([&] {
            qApp->setStyleSheet(sheet);
            QApplication::setPalette(palette);
            QApplication::setFont(font);
            theme->setDarkTheme(false);
        });
        // What the application's frame does on each switch.
        const auto switchTo = [theme](bool dark) {
            Styles::apply(Styles::themeData(dark));
            theme->setDarkTheme(dark);
            QCoreApplication::processEvents();
        };
        switchTo(startDark);
        auto* page = openPage(page101());
        QLabel* text = nullptr;
        for (QLabel* candidate : page->findChildren<QLabel*>())
            if (candidate->text() == label)
                text = candidate;
        QVERIFY(text);
        QTRY_VERIFY(text->isVisible());
        if (window.isValid())
            f->window.resize(window);
        const int pixelSize = SizedWidget::px(0.015 * f->window.height());
        QTRY_COMPARE(text->font().pixelSize(), pixelSize);
        const QSize hint = text->sizeHint();
        for (bool dark : {!startDark, startDark, !startDark}) {
            switchTo(dark);
            QCOMPARE(text->font().pixelSize(), pixelSize);
            QCOMPARE(text->sizeHint(), hint);
            // ...and takes the theme's text colour all the same.
            QCOMPARE(text->palette().color(QPalette::WindowText), Styles::themeData(dark).bodyTextColor);
        }
    }

    // The chooser: at most one list ticked; "Save" without a choice asks for one; a save adds the
    // item and the choice stays for next time.
    void chooserBoxesShowOnBothThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void chooserBoxesShowOnBothThemes() {
        QFETCH(bool, dark);
        Styles::apply(Styles::themeData(dark));
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = openPage(page101());
        page->addToList();
        auto* chooser = page->findChild<ReadingListChooserDesktop*>();
        QTRY_VERIFY(chooser && chooser->checkBox(0));
        QTRY_VERIFY(chooser->isVisible());
        // An unticked box is outlined in the accent colour, not in a grey lost on the dark dialog.
        const QImage box = chooser->checkBox(0)->grab().toImage();
        int accentPixels = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                accentPixels += box.pixelColor(x, y) == QColor(Styles::accent) ? 1 : 0;
        Styles::apply(Styles::themeData(false));
        QVERIFY2(accentPixels > 20, qPrintable(QString::number(accentPixels)));
    }

    // A user with a hundred lists: the chooser stays within the window, its names scroll, and the
    // last list and "Save" can be reached.
    void aChooserOfManyListsFitsTheWindow() {
        BackendDouble::User* user = f->backend.userById(BackendDouble::demoAccount().id);
        for (int n = 1; n <= 100; ++n)
            user->readingListNames.append(QStringLiteral("List%1").arg(n));
        // Long names on the first line, the last one beside the scroll bar.
        for (int column = 0; column < 3; ++column)
            user->readingListNames.insert(
                column, QStringLiteral("Readings for the final examinations of the year %1").arg(column));
        awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
        auto* page = openPage(page101());
        page->addToList();
        auto* chooser = page->findChild<ReadingListChooserDesktop*>();
        QVERIFY(chooser);
        QTRY_VERIFY(chooser->isVisible());
        QTRY_VERIFY(chooser->checkBox(104));
        QVERIFY2(chooser->height() <= f->window.height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(chooser->height()).arg(f->window.height())));
        QScrollArea* names = chooser->namesArea();
        QCoreApplication::processEvents();
        names->ensureWidgetVisible(chooser->checkBox(104));
        QCoreApplication::processEvents();
        const QRect last(chooser->checkBox(104)->mapTo(names->viewport(), QPoint(0, 0)),
                         chooser->checkBox(104)->size());
        QVERIFY(names->viewport()->rect().contains(last));
        // The long names of the first line end in an ellipsis within the view, the last column's too.
        names->ensureWidgetVisible(chooser->checkBox(0));
        QCoreApplication::processEvents();
        for (int column = 0; column < 3; ++column) {
            auto* name = chooser->checkBox(column)->parentWidget()->findChild<QLabel*>();
            QVERIFY(name);
            const QRect shown(name->mapTo(names->viewport(), QPoint(0, 0)), name->size());
            QVERIFY2(shown.right() < names->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 past %3")
                                    .arg(name->text())
                                    .arg(shown.right())
                                    .arg(names->viewport()->width())));
            QVERIFY(name->text().endsWith(QChar(0x2026)));
        }
        auto* save = chooser->findChild<QWidget*>(QStringLiteral("save"));
        QVERIFY(save);
        QVERIFY(chooser->rect().contains(QRect(save->mapTo(chooser, QPoint(0, 0)), save->size())));
    }

    void readingListChooser() {
        // A laptop-sized window, where the spinner in Save's place is taller than the buttons.
        f->window.resize(1280, 720);
        BookPageScreenDesktop* page = nullptr;
        auto* chooser = openChooser(page);
        QVERIFY(chooser);
        // Its buttons take their size from the application's window, not from the small dialog.
        QTRY_VERIFY(chooser->isVisible());
        const auto buttons = chooser->findChildren<CustomReadingListButton*>();
        QCOMPARE(buttons.size(), 2);
        for (const CustomReadingListButton* button : buttons) {
            QCOMPARE(button->height(), SizedWidget::px(0.061 * f->window.height()));
            QVERIFY(button->width() >= SizedWidget::px(0.12 * f->window.width()));
        }
        // "Save" shares its place with the taller spinner and still stands level with its neighbour.
        const QString mismatch = rowLevelMismatch(chooser, buttons.at(0), buttons.at(1));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        chooser->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Enter a Title"));
        chooser->checkBox(0)->click();
        chooser->checkBox(1)->click();
        QVERIFY(!chooser->checkBox(0)->isChecked());
        QVERIFY(chooser->checkBox(1)->isChecked());
        chooser->checkBox(1)->click();
        QVERIFY(!page->chosenList());
        chooser->checkBox(1)->click();
        QCOMPARE(page->chosenListName(), QStringLiteral("Holiday reading"));
        QPointer<ReadingListChooserDesktop> watched(chooser);
        chooser->save();
        QTRY_VERIFY(!watched);
        QCOMPARE(f->lastToast(), QStringLiteral("Added successfully"));
        QVERIFY(f->backend.lastRequest().body.contains("\"value_resource_id\":101"));
        QVERIFY(f->backend.lastRequest().body.contains("Holiday reading"));
        page->addToList();
        chooser = page->findChild<ReadingListChooserDesktop*>();
        QTRY_VERIFY(chooser && chooser->checkBox(1));
        QVERIFY(chooser->checkBox(1)->isChecked());
        // "+ Add New List", clicked, closes the chooser and opens the creation dialog.
        watched = chooser;
        for (CustomReadingListButton* button : chooser->findChildren<CustomReadingListButton*>())
            if (button->text() == QLatin1String("+ Add New List"))
                QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!watched);
        QTRY_VERIFY(page->findChild<ReadingListDesktopAlertBox*>());
    }

    // "Save" first asks the backend whether the chosen list holds the book already, wherever it
    // stands in an entry: then nothing is sent, a toast says so and the chooser stays. A book the
    // list does not hold, or a list that cannot be read, is sent as before.
    void aBookIsAddedOnceToAList_data() {
        QTest::addColumn<QList<int>>("entry"); // the books of the list's one entry
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toast");
        QTest::newRow("the entry's book") << QList<int>{101} << false << "en"
                                          << "This book is already in this list";
        QTest::newRow("the entry's second book") << QList<int>{105, 101} << false << "en"
                                                 << "This book is already in this list";
        QTest::newRow("French") << QList<int>{101} << false << "fr"
                                << QString::fromUtf8("Ce livre est déjà dans cette liste");
        QTest::newRow("another book") << QList<int>{105} << false << "en"
                                      << "Added successfully";
        QTest::newRow("a list that cannot be read") << QList<int>{101} << true << "en"
                                                    << "Added successfully";
    }
    void aBookIsAddedOnceToAList() {
        QFETCH(QList<int>, entry);
        QFETCH(bool, unreadable);
        QFETCH(QString, language);
        QFETCH(QString, toast);
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("describing"),
                                 QStringLiteral("1"), QStringLiteral("Holiday reading"), entry);
        BookPageScreenDesktop* page = nullptr;
        auto* chooser = openChooser(page);
        QVERIFY(chooser);
        chooser->checkBox(1)->click();
        if (unreadable)
            f->backend.routes().add("GET", QStringLiteral("annotations"),
                                    [](const BackendRoutes::Call& call) {
                                        return call.request.queryValue(QStringLiteral("motivation")) ==
                                                       QLatin1String("describing")
                                                   ? DoubleAnswer::json(500, "{}")
                                                   : DoubleAnswer::json(200, "[]");
                                    });
        QPointer<ReadingListChooserDesktop> watched(chooser);
        chooser->save();
        QTRY_COMPARE(f->lastToast(), toast);
        const bool added = toast == QLatin1String("Added successfully");
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), added ? 1 : 0);
        QTRY_VERIFY(watched.isNull() == added);
        if (watched)
            QVERIFY(!page->listChoice()->isSaving());
    }

    // The summary: stored and shown once it came; "Summary not available" or the error otherwise.
    void summaryOutcomes() {
        auto* page = openPage(page101());
        page->showSummaryModal();
        QVERIFY(page->summaryModal());
        QTRY_VERIFY(f->top<SummaryScreenDesktop>(f->tab));
        auto* screen = f->top<SummaryScreenDesktop>(f->tab);
        QVERIFY(!page->summaryModal());
        QVERIFY(screen->summary().startsWith(QStringLiteral("# Summary: Foundations of Human Anatomy")));
        QTRY_VERIFY(!f->providers.get<HomeProvider>()->storedSummaries.empty());
        QCOMPARE(f->providers.get<HomeProvider>()->storedSummaries.back()->title,
                 std::string("Foundations of Human Anatomy"));
        f->tab->pop();

        f->backend.setOverride(QStringLiteral("get-book-summary/"),
                               DoubleAnswer::json(200, "{\"status\":true,\"data\":{\"summary\":\"\"}}"), 1);
        page->showSummaryModal();
        QTRY_COMPARE(f->lastToast(), QStringLiteral("Summary not available"));
        f->backend.setOverride(QStringLiteral("get-book-summary/"), DoubleAnswer::json(503, "{}"), 1);
        page->showSummaryModal();
        QTRY_VERIFY(f->lastToast().startsWith(QStringLiteral("Error fetching summary: Error: ")));
        QVERIFY(f->lastToast().contains(QStringLiteral("Failed to fetch summary: 503")));
        QVERIFY(!page->summaryModal());
        QCOMPARE(f->top<BookPageScreenDesktop>(f->tab), page);
    }

    // After "Cancel" a press shows the modal again but sends no second request; the summary that
    // arrives is shown once.
    void cancelledSummaryOpensOneScreen() {
        f->backend.setOverride(
            QStringLiteral("get-book-summary/"),
            DoubleAnswer::json(200, "{\"status\":true,\"data\":{\"summary\":\"# Late\"}}").after(300), 1);
        auto* page = openPage(page101());
        page->showSummaryModal();
        QTRY_VERIFY(page->summaryModal());
        page->summaryModal()->findChild<TapButton*>(QStringLiteral("cancel"))->tap();
        QTRY_VERIFY(!page->summaryModal());
        page->showSummaryModal();
        QVERIFY(page->summaryModal());
        QTRY_VERIFY(f->top<SummaryScreenDesktop>(f->tab));
        QTest::qWait(100);
        QCOMPARE(f->requestsTo("/api/get-book-summary/101"), 1);
        QCOMPARE(f->tab->depth(), 3); // the tab's root, the page, one summary
    }

    // The sign-out ends the session before its first step: a summary that comes back once the
    // summaries' box has been emptied is neither shown nor stored there for whoever signs in next.
    void summaryOutlivingASignOutIsNotStored() {
        f->backend.setOverride(QStringLiteral("get-book-summary/"),
                               DoubleAnswer::json(200, "{\"status\":true,\"data\":{\"summary\":\"# Late\"}}"),
                               1);
        QMetaObject::Connection holding = connect(f->backend.server(), &HttpDoubleServer::requestReceived,
                                                  this, [this](const RecordedRequest& r) {
                                                      if (r.path.startsWith("/api/get-book-summary/"))
                                                          f->backend.server()->holdAnswers(true);
                                                  });
        BookPageFields fields = page101();
        fields.bookId = QStringLiteral("777");
        QPointer<BookPageScreenDesktop> page = openPage(fields);
        page->showSummaryModal();
        QTRY_COMPARE(f->backend.server()->heldAnswers(), 1);
        disconnect(holding);
        // Once the summaries' box is emptied and closed, the summary arrives and its road runs to
        // its end before the sign-out goes on.
        std::vector<SignOut::Step> steps = SignOut::defaults();
        for (SignOut::Step& step : steps)
            if (step.name == QLatin1String("tamsel_summaries")) {
                auto run = step.run;
                step.run = [this, run, page](Providers& holders, QString identity) -> QCoro::Task<> {
                    co_await run(holders, identity);
                    f->backend.server()->holdAnswers(false);
                    while (page && page->summaryModal())
                        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                };
            }
        SignOut::replace(steps);
        const auto reset = qScopeGuard([] { SignOut::reset(); });
        QCOMPARE(awaitTask(SignOut::run(f->providers)), QStringList());
        QTest::qWait(200);
        QTRY_COMPARE(BoxLease::count("tamsel_summaries"), 0L);
        QVERIFY(!f->top<SummaryScreenDesktop>(f->tab));
        auto box = vorn::Vorn().openBox<SummaryInfo>("tamsel_summaries");
        QCOMPARE(box->length(), std::size_t(0));
        box->close();
    }

    // Every drawing loads the reviews afresh, a theme switch too, with the spinner meanwhile;
    // "No Reviews" without a rating; the entry shows the last review with its stars.
    void reviewsPage() {
        auto* reviews =
            new ReadReviewScreenDesktop({QStringLiteral("Anatomy"), QStringLiteral("Amina"),
                                         QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
        f->tab->push(reviews, {});
        QTRY_COMPARE(reviews->shownState(), 2);
        QCOMPARE(reviews->loadCount(), 1);
        // "Write a Review" keeps to the page's column, also after the window changed size.
        f->window.resize(1300, 820);
        auto* write = reviews->findChild<QWidget*>(QStringLiteral("writeReview"));
        QTRY_VERIFY(write->width() < reviews->width() / 2);
        const int loads = reviews->loadCount();
        QSignalSpy shown(reviews->findChild<QStackedWidget*>(QStringLiteral("reviewsArea")),
                         &QStackedWidget::currentChanged);
        f->providers.get<DarkThemeProvider>()->setDarkTheme(true);
        QTRY_COMPARE(reviews->loadCount(), loads + 1);
        QTRY_COMPARE(reviews->shownState(), 2);
        QVERIFY(!shown.isEmpty() && shown.first().at(0).toInt() == 0);
        f->backend.addAnnotation(4, QStringLiteral("commenting"), QStringLiteral("Clear figures."), QString(),
                                 {101});
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("4"), QString(), {101});
        reviews->load();
        QTRY_COMPARE(reviews->shownState(), 3);
        QCOMPARE(reviews->entryUser()->text(), QStringLiteral("User 4"));
        QCOMPARE(reviews->entryComment()->text(), QStringLiteral("Clear figures."));
        QCOMPARE(*reviews->entryStars()->value(), 4);
        // A failed load shows the error screen, never another item's reviews.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        reviews->load();
        QTRY_COMPARE(reviews->shownState(), 1);
    }

    // Beside the star, the book page and the review page show the item's own rating, the mean of
    // its readable ratings; an item without ratings shows no number.
    void theItemsOwnRatingBesideTheStar_data() {
        QTest::addColumn<QStringList>("ratings");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no rating") << QStringList{} << "";
        QTest::newRow("one of two stars") << QStringList{"2"} << "2";
        QTest::newRow("four and five") << QStringList{"4", "5"} << "4.5";
        QTest::newRow("three, four and four") << QStringList{"3", "4", "4"} << "3.7";
        QTest::newRow("an unreadable value left out") << QStringList{"2", "many"} << "2";
    }
    void theItemsOwnRatingBesideTheStar() {
        QFETCH(QStringList, ratings);
        QFETCH(QString, shown);
        for (const QString& stars : ratings)
            f->backend.addAnnotation(4, QStringLiteral("assessing"), stars, QString(), {101});
        const QStringList numbers = shown.isEmpty() ? QStringList() : QStringList{shown};
        auto* page = openPage(page101());
        // The page asks for the item's ratings (a page that never loads them shows no number
        // either), then shows what it made of the answer.
        QVERIFY2(QTest::qWaitFor([this] { return f->ratingRequests() >= 1; }, 3000),
                 "the page did not ask for the item's ratings");
        if (shown.isEmpty())
            QTest::qWait(100);
        QTRY_COMPARE(ScreenFixture::numbersShown(page), numbers);
        page->readReviews();
        auto* reviews = f->top<ReadReviewScreenDesktop>(f->tab);
        QVERIFY(reviews);
        QTRY_COMPARE(reviews->shownState(), ratings.isEmpty() ? 2 : 3);
        QCOMPARE(ScreenFixture::numbersShown(reviews), numbers);
    }

    // The mean beside the book page's star follows the user's own new rating: once the review is
    // saved, the page below the reviews shows the mean with it, without being opened again.
    void theMeanFollowsTheUsersOwnRating() {
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("2"), QString(), {101});
        auto* page = openPage(page101());
        QTRY_COMPARE(ScreenFixture::numbersShown(page), QStringList{"2"});
        page->readReviews();
        auto* reviews = f->top<ReadReviewScreenDesktop>(f->tab);
        QVERIFY(reviews);
        QTRY_COMPARE(reviews->shownState(), 3);
        reviews->writeReview();
        auto* form = f->top<WriteReviewScreenDesktop>(f->tab);
        QVERIFY(form);
        form->stars()->setValue(5);
        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QTRY_COMPARE(f->top<ReadReviewScreenDesktop>(f->tab), reviews);
        QTRY_COMPARE(ScreenFixture::numbersShown(reviews), QStringList{"3.5"});
        f->tab->pop();
        QCOMPARE(f->top<BookPageScreenDesktop>(f->tab), page);
        QTRY_COMPARE(ScreenFixture::numbersShown(page), QStringList{"3.5"});
    }

    // The review fades out into the page's colour, also after a theme switch.
    void theReviewFadesIntoThePage() {
        f->window.resize(1280, 720);
        f->backend.addAnnotation(4, QStringLiteral("commenting"),
                                 QStringLiteral("Very thorough. ").repeated(300), QString(), {101});
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("4"), QString(), {101});
        auto* reviews =
            new ReadReviewScreenDesktop({QStringLiteral("Anatomy"), QStringLiteral("Amina"),
                                         QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
        f->tab->push(reviews, {});
        auto* entry = reviews->findChild<QScrollArea*>(QStringLiteral("reviewEntry"));
        QVERIFY(entry);
        for (const bool dark : {false, true}) {
            f->providers.get<DarkThemeProvider>()->setDarkTheme(dark);
            QTRY_COMPARE(reviews->shownState(), 3);
            QTRY_VERIFY(entry->viewport()->height() > 40);
            const QImage shot = entry->viewport()->grab().toImage();
            const QColor foot = shot.pixelColor(shot.width() / 2, shot.height() - 2);
            const QColor page = Styles::themeData(dark).primaryColor;
            QVERIFY2(qAbs(foot.lightness() - page.lightness()) < 12,
                     qPrintable(QStringLiteral("%1 against %2").arg(foot.name(), page.name())));
        }
    }

    // A review longer than the area scrolls within it down to its last line.
    void aLongReviewScrollsToItsEnd() {
        f->window.resize(1280, 720);
        f->backend.addAnnotation(4, QStringLiteral("commenting"),
                                 QStringLiteral("Very thorough. ").repeated(300) + QStringLiteral("The end."),
                                 QString(), {101});
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("4"), QString(), {101});
        auto* reviews =
            new ReadReviewScreenDesktop({QStringLiteral("Anatomy"), QStringLiteral("Amina"),
                                         QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
        f->tab->push(reviews, {});
        QTRY_COMPARE(reviews->shownState(), 3);
        QLabel* comment = reviews->entryComment();
        auto* area = reviews->findChild<QWidget*>(QStringLiteral("reviewsArea"));
        QTRY_VERIFY(comment->isVisible() && comment->width() > 0);
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(comment->height(), comment->heightForWidth(comment->width()));
        QVERIFY(comment->height() > area->height());
        for (QWidget* w = comment; w && w != area; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w))
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        }
        const QRect shown(comment->mapTo(area, QPoint(0, 0)), comment->size());
        QVERIFY2(shown.bottom() < area->height(),
                 qPrintable(QStringLiteral("%1 past %2").arg(shown.bottom()).arg(area->height())));
    }

    // Save checks the stars, then the text; posts the rating, then the review; thanks and closes,
    // and the review page reloads. A refused rating keeps the form open.
    void writingAReview() {
        auto* reviews =
            new ReadReviewScreenDesktop({QStringLiteral("Anatomy"), QStringLiteral("Amina"),
                                         QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
        f->tab->push(reviews, {});
        QTRY_COMPARE(reviews->shownState(), 2);
        reviews->writeReview();
        auto* form = f->top<WriteReviewScreenDesktop>(f->tab);
        QVERIFY(form);
        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Please give rating"));
        form->stars()->setValue(5);
        form->textField()->clear();
        form->save();
        QCOMPARE(f->lastToast(), QStringLiteral("Please give a review"));

        form->textField()->setPlainText(QStringLiteral("Good book"));
        // The rating's post is refused (the review page's reloads meanwhile are not).
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1, "POST");
        f->backend.clearRequests();
        form->save();
        QTRY_VERIFY(!form->isSaving());
        QCOMPARE(f->top<WriteReviewScreenDesktop>(f->tab), form);
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1); // no review after a refused rating
        QCOMPARE(f->lastToast(), QStringLiteral("Something went wrong"));

        form->save();
        QTRY_COMPARE(f->top<ReadReviewScreenDesktop>(f->tab), reviews);
        QVERIFY(f->toasts().contains(QStringLiteral("Thank you for the review")));
        QTRY_COMPARE(reviews->shownState(), 3);
        QTRY_COMPARE(reviews->entryComment()->text(), QStringLiteral("Good book"));
        QCOMPARE(*reviews->entryStars()->value(), 5);
    }

    // A review post that fails without an answer says so and keeps the form; saving again posts
    // what was not taken: the review alone, or the rating too when the stars were changed.
    void aFailedReviewIsSentAgainAlone_data() {
        QTest::addColumn<int>("starsAgain");
        QTest::addColumn<QStringList>("ratings");
        QTest::newRow("same stars") << 4 << QStringList{"4"};
        QTest::newRow("other stars") << 5 << QStringList{"4", "5"};
    }
    void aFailedReviewIsSentAgainAlone() {
        QFETCH(int, starsAgain);
        QFETCH(QStringList, ratings);
        QStringList posted; // the stars of each rating, "review" for each review
        bool reviewsFail = true;
        f->backend.routes().add(
            "POST", QStringLiteral("annotations"),
            [&posted, &reviewsFail](const BackendRoutes::Call& call) {
                const Json body = Json::parse(call.request.body.toStdString());
                const bool review = body["oa:motivatedBy"][0]["@value"] == "commenting";
                posted << (review ? QStringLiteral("review")
                                  : QString::fromStdString(
                                        body["oa:hasBody"][0]["rdf:value"][0]["@value"].get<std::string>()));
                if (review && reviewsFail)
                    return DoubleAnswer::of(DoubleAnswer::Mode::Reset);
                return DoubleAnswer::json(200, "{}");
            },
            BackendRoutes::Access::KeyPair);
        QPointer<WriteReviewScreenDesktop> form = new WriteReviewScreenDesktop(
            {QStringLiteral("Anatomy"), QStringLiteral("Amina"), QStringLiteral("assets/images/article.png"),
             QStringLiteral("101")});
        f->tab->push(form, {});
        form->stars()->setValue(4);
        form->textField()->setPlainText(QStringLiteral("Good book"));
        form->save();
        QTRY_VERIFY(!form || !form->isSaving());
        QVERIFY2(form && f->top<WriteReviewScreenDesktop>(f->tab) == form, qPrintable(posted.join(", ")));
        QCOMPARE(f->lastToast(), QStringLiteral("Something went wrong"));

        reviewsFail = false;
        form->stars()->setValue(starsAgain);
        form->save();
        QTRY_VERIFY(!form || f->top<WriteReviewScreenDesktop>(f->tab) != form);
        QCOMPARE(f->lastToast(), QStringLiteral("Thank you for the review"));
        QCOMPARE(posted.filter(QRegularExpression(QStringLiteral("^\\d$"))), ratings);
        QCOMPARE(posted.constLast(), QStringLiteral("review"));
    }

    void starChoice() {
        StarRating stars(true);
        stars.setStarSize(20);
        QVERIFY(!stars.value());
        QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(3 * 24 + 10, 10));
        QCOMPARE(*stars.value(), 4);
        QTest::mouseClick(&stars, Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(*stars.value(), 1);
    }

    // The screen greets once per opening; its links open only http and https addresses.
    void summaryScreenGreetingAndLinks() {
        auto* screen = new SummaryScreenDesktop(
            QStringLiteral("# Title\n\n## Part\n\nText with a [site](https://www.who.int) and a "
                           "[trap](javascript:alert(1))."));
        f->tab->push(screen, {});
        QTRY_VERIFY(screen->successModal() && screen->successModal()->isVisible());
        QVERIFY(screen->confetti() && screen->confetti()->isPlaying());
        QVERIFY(screen->confetti()->particleCount() >= ConfettiOverlay::particlesPerEmission);
        screen->successModal()->findChild<TapButton*>(QStringLiteral("openSummary"))->tap();
        QTRY_VERIFY(!screen->successModal() || !screen->successModal()->isVisible());
        QList<QUrl> openedUrls;
        MarkdownView::setUrlOpener([&openedUrls](const QUrl& url) {
            openedUrls << url;
            return true;
        });
        QSignalSpy messages(screen->markdown(), &MarkdownView::message);
        screen->markdown()->activateLink(QUrl(QStringLiteral("https://www.who.int")));
        screen->markdown()->activateLink(QUrl(QStringLiteral("javascript:alert(1)")));
        screen->markdown()->activateLink(QUrl(QStringLiteral("file:///etc/passwd")));
        screen->markdown()->activateLink(QUrl());
        QCOMPARE(openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://www.who.int"))});
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Could not launch javascript:alert(1)"));
        QTRY_VERIFY(screen->markdown()->toPlainText().contains(QStringLiteral("Text with a site")));
    }

    // A summary opens at its beginning, its heading's first line in view, however long the
    // heading and the text: while its greeting shows and once it is opened.
    void summaryOpensAtItsTop_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("opened");
        QStringList points;
        for (int i = 0; i < 200; ++i)
            points << QStringLiteral("- point %1").arg(i);
        QTest::newRow("a long list, under the greeting")
            << QStringLiteral("# Title\n\n") + points.join('\n') << false;
        QTest::newRow("a long heading, opened")
            << QStringLiteral("# Summary: An Exceedingly Long Title About the Epidemiology, "
                              "Prevention, Diagnosis and Treatment of Tropical Diseases in "
                              "Rural and Urban Communities of West Africa\n\n") +
                   words(1500)
            << true;
    }
    void summaryOpensAtItsTop() {
        QFETCH(QString, summary);
        QFETCH(bool, opened);
        auto* screen = new SummaryScreenDesktop(summary);
        f->tab->push(screen, {});
        QTRY_VERIFY(screen->successModal() && screen->successModal()->isVisible());
        QScrollBar* bar = screen->markdown()->verticalScrollBar();
        if (opened) {
            screen->successModal()->findChild<TapButton*>(QStringLiteral("openSummary"))->tap();
            QTRY_VERIFY(!screen->successModal() || !screen->successModal()->isVisible());
        }
        QTRY_VERIFY(bar->maximum() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
    }

    void starOutline() {
        const QPainterPath star = ConfettiOverlay::drawStar(QSizeF(20, 10));
        QPolygonF corners = star.toSubpathPolygons().first();
        // The outline starts to the right of the centre, at (w, w / 2).
        QCOMPARE(corners.first(), QPointF(20, 10));
        corners.removeAll(corners.first());
        corners.append(QPointF(20, 10));
        QCOMPARE(corners.size(), 10);
        // Five outer corners at half the width from the centre, five inner ones at a fifth of it.
        int outer = 0;
        int inner = 0;
        for (const QPointF& corner : corners) {
            const qreal distance = QLineF(QPointF(10, 10), corner).length();
            outer += qAbs(distance - 10.0) < 1e-9 ? 1 : 0;
            inner += qAbs(distance - 4.0) < 1e-9 ? 1 : 0;
        }
        QCOMPARE(outer, 5);
        QCOMPARE(inner, 5);
        QVERIFY(star.boundingRect().width() <= 20.0 + 1e-9);
    }

    void readAloudCleanAndChunk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("punctuation") << "Hello, world! It's 3.5 km."
                                     << "Hello world Its 3 5 km";
        QTest::newRow("markdown") << "# Title\n\n- one\n- **two**"
                                  << "Title one two";
        QTest::newRow("French keeps its accents")
            << QString::fromUtf8("Résumé : l'été à Dakar.") << QString::fromUtf8("Résumé lété à Dakar");
        QTest::newRow("Arabic goes") << QString::fromUtf8("مرحبا بالعالم") << QString();
        QTest::newRow("Latin words among Greek stay")
            << QString::fromUtf8("Le mot ψυχή veut dire âme.") << QString::fromUtf8("Le mot veut dire âme");
        QTest::newRow("symbols only") << "*** --- !!!"
                                      << "";
    }
    void readAloudCleanAndChunk() {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(ReadAloudText::sanitize(text), cleaned);
    }

    void readAloudPieces() {
        // 9,000 characters of short words: three pieces, each ending before a space.
        QString nine = words(2000);
        nine.truncate(9000);
        const QStringList pieces = ReadAloudText::chunks(ReadAloudText::sanitize(nine));
        QCOMPARE(pieces.size(), 3);
        for (const QString& piece : pieces) {
            QVERIFY(piece.size() <= 4000);
            QVERIFY(!piece.endsWith(QLatin1Char(' ')));
        }
        QCOMPARE(pieces.join(QLatin1Char(' ')), ReadAloudText::sanitize(nine));
        // No break in the first 4,001 characters: a hard cut at 4,000.
        const QString solid = QString(4500, QLatin1Char('a'));
        QCOMPARE(ReadAloudText::chunks(solid).first().size(), 4000);
    }

    // Reading moves piece by piece and ends with "Finished reading"; a stop ends at once and a
    // completion after it is ignored; an engine error offers to retry from the first piece.
    void readAloudStates() {
        auto* screen = new SummaryScreenDesktop(words(1500));
        f->tab->push(screen, {});
        QTRY_VERIFY(screen->readAloud()->isSetUp());
        QCOMPARE(engine->language, QStringLiteral("en-US"));
        screen->showTtsDialog();
        QTRY_VERIFY(screen->openDialog());
        screen->openDialog()->findChild<QPushButton*>(QStringLiteral("wholeDocument"))->click();
        QVERIFY(screen->readAloud()->speaking());
        QCOMPARE(screen->readAloud()->pieces().size(), 3);
        QCOMPARE(engine->spoken.size(), 1);
        QCOMPARE(engine->rates.last(), 0.3);
        engine->complete();
        engine->complete();
        QCOMPARE(engine->spoken.size(), 3);
        engine->complete();
        QVERIFY(!screen->readAloud()->speaking());
        QCOMPARE(f->lastToast(), QStringLiteral("Finished reading"));

        // The rate chosen applies from the next start.
        screen->readAloud()->setSpeechRate(0.6);
        screen->playTts();
        QCOMPARE(engine->rates.last(), 0.6);
        screen->showTtsDialog(); // while speaking: a stop without a dialog
        QVERIFY(!screen->readAloud()->speaking());
        const int toastsBefore = f->toasts().size();
        engine->complete();
        QVERIFY(!screen->readAloud()->speaking());
        QCOMPARE(f->toasts().size(), toastsBefore);

        screen->playTts();
        engine->complete();
        engine->fail(QStringLiteral("audio device lost"));
        QVERIFY(!screen->readAloud()->speaking());
        QTRY_VERIFY(screen->openDialog() &&
                    screen->openDialog()->windowTitle() == QStringLiteral("TTS Error"));
        engine->spoken.clear();
        screen->openDialog()->findChild<QPushButton*>(QStringLiteral("retry"))->click();
        QVERIFY(screen->readAloud()->speaking());
        QCOMPARE(screen->readAloud()->currentPiece(), 0);
        QCOMPARE(engine->spoken.size(), 1);
    }

    // The voice speaks "en-US" whatever the interface's language; a French summary keeps its
    // accents.
    void readAloudSpeaksEnUsInEveryLanguage_data() {
        QTest::addColumn<QString>("interface");
        QTest::newRow("English interface") << "en";
        QTest::newRow("French interface") << "fr";
    }
    void readAloudSpeaksEnUsInEveryLanguage() {
        QFETCH(QString, interface);
        AppLocalizations::setCurrent(lookupAppLocalizations(interface));
        auto* screen = new SummaryScreenDesktop(QString::fromUtf8("# Résumé\n\nLa santé publique en été."));
        f->tab->push(screen, {});
        QTRY_VERIFY(screen->readAloud()->isSetUp());
        QCOMPARE(engine->language, QStringLiteral("en-US"));
        screen->playTts();
        QCOMPARE(engine->spoken, QStringList{QString::fromUtf8("Résumé La santé publique en été")});
    }

    // A summary in another script than the Latin one has nothing the voice can read: it ends with
    // the read error and the idle state, and nothing is spoken.
    void aSummaryInAnotherScriptEndsWithTheReadError_data() {
        QTest::addColumn<QString>("summary");
        QTest::newRow("Arabic") << QString::fromUtf8("## ملخص\n\nمرحبا بالعالم. هذا نص عربي.");
        QTest::newRow("Chinese") << QString::fromUtf8("# 摘要\n\n这是一个中文摘要。");
        QTest::newRow("Greek and Cyrillic") << QString::fromUtf8("Περίληψη — Краткое содержание");
    }
    void aSummaryInAnotherScriptEndsWithTheReadError() {
        QFETCH(QString, summary);
        auto* screen = new SummaryScreenDesktop(summary);
        f->tab->push(screen, {});
        QTRY_VERIFY(screen->readAloud()->isSetUp());
        screen->playTts();
        QVERIFY2(f->lastToast().startsWith(QStringLiteral("Error reading text: ")),
                 qPrintable(f->lastToast()));
        QVERIFY(!screen->readAloud()->speaking());
        QVERIFY(engine->spoken.isEmpty());
    }

    // An engine that cannot be set up leaves the screen idle with its message, also when reading
    // is asked for; a text without anything to read ends with the error.
    void readAloudFailures() {
        SpeechEngine::setFactory([this] {
            auto fake = std::make_unique<FakeSpeechEngine>();
            fake->failSetUp = true;
            engine = fake.get();
            return fake;
        });
        auto* screen = new SummaryScreenDesktop(QStringLiteral("Some text"));
        f->tab->push(screen, {});
        QTRY_VERIFY(f->toasts().contains(QStringLiteral("Failed to initialize TTS: no voice")));
        screen->playTts();
        QVERIFY(!screen->readAloud()->speaking());
        QVERIFY(engine->spoken.isEmpty());
        engine->failSetUp = false;
        screen->playTts();
        QVERIFY(screen->readAloud()->speaking());
        screen->readAloud()->stop();

        SpeechEngine::setFactory([this] {
            auto fake = std::make_unique<FakeSpeechEngine>();
            engine = fake.get();
            return fake;
        });
        auto* empty = new SummaryScreenDesktop(QString());
        f->tab->push(empty, {});
        empty->playTts();
        QCOMPARE(f->lastToast(), QStringLiteral("No text available to read"));
        auto* symbols = new SummaryScreenDesktop(QStringLiteral("*** ---"));
        f->tab->push(symbols, {});
        symbols->playTts();
        QVERIFY(f->lastToast().startsWith(QStringLiteral("Error reading text: ")));
        QVERIFY(!symbols->readAloud()->speaking());
    }
};

TDL_TEST_MAIN(BookScreensTest)
#include "tst_BookScreens.moc"
