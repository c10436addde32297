// The compact reader, the screen side of opening a book, and the reading-mode sample pages.
#include "Components/CustomRadioListTile.h"
#include "Components/GlyphButton.h"
#include "Components/PdfDocumentSession.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Components/ReaderDialog.h"
#include "Components/ReadingSettingsPanel.h"
#include "Components/ThemeIcon.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "Desktop/Reader/VerticalReadingModeComponentsDesktop.h"
#include "LogCapture.h"
#include "ReaderFixture.h"
#include "Screens/Reader/PdfViewerScreen.h"
#include "Shared/Navigator.h"
#include "Shared/Reader/ReaderRoute.h"
#include "TestEnvironment.h"
#include "Utils/NoticeChannel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds one entry per radio tile in the dialog, in the order findChildren returns them: the
// tile's title, with "*" added when the tile is selected. Comparing the whole list checks both
// which tiles exist and which are chosen, so a tile that disappears in some mode changes the
// list's length as well as its content.
QStringList radioTiles(ReaderDialog* d) {
    QStringList names;
    for (auto* tile : d->findChildren<CustomRadioListTile*>())
        names << tile->title() + (tile->isSelected() ? QStringLiteral("*") : QString());
    return names;
}

// Makes a fresh two-page PDF, with pages "One" and "Two", on every call, so each pushed reader
// gets its own bytes. The tests that use it wait for a page count of 2 to know the reader has
// finished loading.
DocumentBytes::Shared document() {
    return ReaderFixture::bytes(ReaderFixture::makePdf({QStringLiteral("One"), QStringLiteral("Two")}));
}
} // namespace

// Each test gets a new ReaderWindow from init, and cleanup destroys it. Every screen a test pushes
// onto the frame's navigator goes with it, so no screen, depth or flag carries over into the next
// test.
class CompactReaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ReaderWindow> frame;

private Q_SLOTS:
    // Installs the fake speech engine first and only then builds the window, so anything the
    // window creates sees the fake engine from the start.
    void init() {
        FakeSpeechEngine::install();
        frame = std::make_unique<ReaderWindow>();
    }
    // Destroying the frame also destroys the screens the test pushed onto its navigator.
    void cleanup() { frame.reset(); }

    // Checks the defaults of a newly opened compact reader: continuous, vertical layout, no
    // read-aloud controls, no text extraction before a search, and button sizes taken from the
    // window's width.
    void startsContinuousAndVerticalWithoutReadAloud() {
        auto* reader = frame->push(new PdfViewerScreen(QString(), document()));
        // Loading is asynchronous, so the test waits until the controller reports both pages
        // before it reads any layout state.
        QTRY_COMPARE(reader->pdfViewerController->pageCount(), 2);
        QVERIFY(reader->isContinuousPage && reader->isVerticalScroll);
        QCOMPARE(reader->pdfViewerKey->pageView()->pageLayout(), PdfPageView::Layout::Continuous);
        QCOMPARE(reader->pdfViewerKey->pageView()->direction(), Qt::Vertical);
        // findChild returns null when no child has that name, so this checks that the read-aloud
        // and audio buttons are never created, not merely that they are hidden.
        QVERIFY(!reader->findChild<GlyphButton*>(QStringLiteral("readAloud")));
        QVERIFY(!reader->findChild<GlyphButton*>(QStringLiteral("audioSettings")));
        // The page texts are read only for a search.
        QVERIFY(!reader->pdfViewerKey->session()->textExtractionStarted());
        // The stars mark the selected tiles, so continuous and vertical must both be chosen, and
        // the other two options must be present but not chosen.
        QCOMPARE(
            radioTiles(reader->_showSettingsDialog()),
            QStringList({"Continuous Page*", "Page by Page", "Vertical Scrolling*", "Horizontal Scrolling"}));
        // Buttons are sized from the window's width: 4.8 % for the back arrow, 6 % for the others.
        const int width = reader->window()->width();
        // For example, a 1000 px wide window gives qRound(48.0) = 48 for the back arrow and
        // qRound(60.0) = 60 for the search button.
        QCOMPARE(reader->findChild<GlyphButton*>(QStringLiteral("back"))->side(), qRound(0.048 * width));
        QCOMPARE(reader->searchButton()->side(), qRound(0.06 * width));
    }

    // The bar, left to right: the back arrow, page up, page down, the bookmarks, the display
    // settings, the search and the theme image; in find mode the field follows the back arrow, the
    // arrows go from hit to hit, and the search becomes the button that leaves the mode.
    void barOrder_data() {
        // findMode decides whether the test enters find mode before it reads the bar. order holds
        // the expected object names of the visible children, from left to right.
        QTest::addColumn<bool>("findMode");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("reading") << false << QStringList{"back",      "pageUp",          "pageDown",
                                                         "bookmarks", "displaySettings", "search",
                                                         "themeImage"};
        QTest::newRow("find mode") << true << QStringList{"back",     "findField", "pageUp",
                                                          "pageDown", "search",    "themeImage"};
    }
    // Reads the bar's visible, named children, sorts them by x, and compares their names with the
    // row's expected order. It then checks the search button's glyph and the theme image's width.
    void barOrder() {
        QFETCH(bool, findMode);
        QFETCH(QStringList, order);
        auto* reader = frame->push(new PdfViewerScreen(QString(), document()));
        QTRY_COMPARE(reader->pdfViewerController->pageCount(), 2);
        if (findMode)
            reader->toggleFindMode();
        QList<QWidget*> shown;
        // Only the bar's direct children are read. Hidden ones are skipped, and so are unnamed
        // ones such as spacers, so each row lists only the named controls on show.
        for (QWidget* part : reader->findChild<QWidget*>(QStringLiteral("readerBar"))
                                 ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (part->isVisible() && !part->objectName().isEmpty())
                shown << part;
        // The children are direct children of readerBar, so their x values share one origin and
        // sorting by x gives the on-screen left-to-right order.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QStringList names;
        for (QWidget* part : shown)
            names << part->objectName();
        QCOMPARE(names, order);
        // The search button keeps its place in the bar but switches to the Close glyph in find
        // mode, which is how the user leaves the mode.
        QCOMPARE(reader->searchButton()->glyph(), findMode ? Glyphs::Glyph::Close : Glyphs::Glyph::Search);
        // The theme image is 5 % of the window's width.
        QCOMPARE(reader->themeImage()->width(), qRound(0.05 * reader->window()->width()));
    }

    // Find mode in the continuous layout: a whole-word search, the arrows from hit to hit (the
    // pages follow), "No result found" for a word the book lacks, and leaving clears the hits.
    void findModeGoesFromHitToHit() {
        // Captures the log during this test; ReaderFixture::toasts later reads the "No result
        // found" toast out of it.
        LogCapture log;
        // "bones" matches the first page ("Atlas of bones") and the third ("Bones and joints") and
        // not the second, so the search is case-insensitive, and moving from one hit to the next
        // has to skip page 2.
        auto* reader = frame->push(
            new PdfViewerScreen(QString(), ReaderFixture::bytes(ReaderFixture::makePdf(
                                               {QStringLiteral("Atlas of bones"), QStringLiteral("Muscles"),
                                                QStringLiteral("Bones and joints")}))));
        QTRY_COMPARE(reader->pdfViewerController->pageCount(), 3);
        reader->toggleFindMode();
        QVERIFY(reader->findField()->isVisible());
        reader->findField()->setText(QStringLiteral("bones"));
        QTest::keyClick(reader->findField(), Qt::Key_Return);
        QTRY_VERIFY(reader->searchResult->isSearchCompleted());
        // Two hits are expected, one on page 1 and one on page 3.
        QCOMPARE(reader->searchResult->totalInstanceCount(), 2);
        QTRY_VERIFY(reader->isSearchResultShown);
        // In find mode pageDown moves to the next hit instead of the next page. The index counts
        // from 1, so it goes from 1 to 2, and the view goes to page 3, where that hit is.
        reader->pageDown();
        QCOMPARE(reader->searchResult->currentInstanceIndex(), 2);
        QTRY_COMPARE(reader->pdfViewerController->pageNumber(), 3);
        // pageUp goes back to the first hit and to page 1. The layout is still continuous
        // afterwards, so following hits does not switch the view to page-by-page.
        reader->pageUp();
        QCOMPARE(reader->searchResult->currentInstanceIndex(), 1);
        QTRY_COMPARE(reader->pdfViewerController->pageNumber(), 1);
        QCOMPARE(reader->pdfViewerKey->pageView()->pageLayout(), PdfPageView::Layout::Continuous);

        // A word that appears in none of the pages produces exactly one toast and no result.
        reader->findField()->setText(QStringLiteral("skull"));
        QTest::keyClick(reader->findField(), Qt::Key_Return);
        QTRY_COMPARE(ReaderFixture::toasts(log), QStringList({"No result found"}));

        // Toggling a second time leaves find mode: the hits are cleared, the field is hidden, and
        // the bookmarks button shows again.
        reader->toggleFindMode();
        QVERIFY(!reader->searchResult->hasResult());
        QVERIFY(!reader->findField()->isVisible());
        QVERIFY(reader->bookmarksButton()->isVisible());
    }

    // Each reader has its own flags, new at every opening.
    void readersKeepTheirOwnFlags() {
        // The compact reader is switched to page-by-page by choosing the tile whose object name is
        // "radio:Page by Page".
        auto* compact = frame->push(new PdfViewerScreen(QString(), document()));
        compact->_showSettingsDialog()
            ->findChild<CustomRadioListTile*>(QStringLiteral("radio:Page by Page"))
            ->choose();
        // With page-by-page chosen, the dialog lists only the two layout tiles: the
        // scrolling-direction tiles no longer appear.
        QCOMPARE(radioTiles(compact->_showSettingsDialog()),
                 QStringList({"Continuous Page", "Page by Page*"}));
        // The desktop reader starts with neither flag set, which the compact reader's change could
        // not have caused, since the compact reader had set only page-by-page.
        auto* desktop = frame->push(new PDFViewerDesktopScreen(QString(), document()));
        QVERIFY(!desktop->isContinuousPage && !desktop->isVerticalScroll);
        // A compact reader opened after the change starts continuous and vertical again, so the
        // choice made in the first reader does not carry over.
        auto* again = frame->push(new PdfViewerScreen(QString(), document()));
        QVERIFY(again->isContinuousPage && again->isVerticalScroll);
    }

    void loadFailureClosesTheCompactReader() {
        // The screen is built from a path only, with no document bytes, so loading fails. The
        // reader must then pop itself off the stack and show an error dialog.
        frame->push(new PdfViewerScreen(QString()));
        // Depth 1 means the frame's navigator is back to the single page it held before the reader
        // was pushed.
        QTRY_COMPARE(frame->navigator->depth(), 1);
        QVERIFY(ReaderFixture::dialog(QStringLiteral("Unable to open the document")));
    }

    // The reader goes on the root navigator, above nested ones, and is the one the request asks for.
    void openingPushesTheRequestedReaderOnTheRoot() {
        // The nested navigator's generator returns a plain new QWidget for any route name, so
        // "tab" only makes the nested stack one page deep.
        auto* nested = new Navigator(Navigator::generatorOnly([](const RouteSettings&) -> RouteBuilder {
            return [](const RouteSettings&) { return new QWidget(); };
        }));
        frame->push(nested);
        nested->pushNamed(QStringLiteral("tab"));
        QWidget* screen = nested->currentPage();
        // The second argument asks for the root navigator; the depth checks below show that this
        // is the frame's navigator and not the nested one.
        Navigator* root = Navigator::of(screen, true);
        // With the flag set to true, following the outcome opens the desktop reader; with false it
        // opens the compact one. Each call pushes onto the root, which leaves the nested depth at
        // 1.
        QVERIFY(ReaderRoute::follow(root, OpeningOutcome::openReader(QString(), document()), true));
        // 3 is the frame's starting page, the nested navigator, and the reader now on top.
        QCOMPARE(frame->navigator->depth(), 3);
        QCOMPARE(nested->depth(), 1);
        QVERIFY(qobject_cast<PDFViewerDesktopScreen*>(frame->navigator->currentPage()));
        QVERIFY(ReaderRoute::follow(root, OpeningOutcome::openReader(QString(), document()), false));
        QVERIFY(qobject_cast<PdfViewerScreen*>(frame->navigator->currentPage()));
        // A failure is a toast and pushes nothing; nothing does nothing.
        const int depth = frame->navigator->depth();
        QSignalSpy toasts(NoticeChannel::instance(), &NoticeChannel::posted);
        QVERIFY(!ReaderRoute::follow(
            root, OpeningOutcome::failure(QStringLiteral("Unexpected response from server")), true));
        // A default-constructed OpeningOutcome carries neither a reader nor a failure: follow
        // returns false, pushes nothing and posts no toast.
        QVERIFY(!ReaderRoute::follow(root, OpeningOutcome(), true));
        QCOMPARE(frame->navigator->depth(), depth);
        // Exactly one toast is expected, the one from the failure, and it carries the server's
        // message as its first argument.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Unexpected response from server"));
    }

    void readingModePages() {
        // The window is shown first, so that clicks reach the buttons and the pages get real
        // sizes.
        frame->window->show();
        Navigator* root = frame->navigator;
        // Steps through the reading-mode pages with each page's "next" button and checks the
        // objectName of the page on top after each step.
        root->pushNamed(QStringLiteral("ReadingModeScreen"));
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("ReadingModeScreen"));
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("next"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeIcon"));
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("next"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeScreen"));
        // The sample page's thumbnail strip holds 10 labels inside its scroll area's content
        // widget.
        QCOMPARE(root->currentPage()
                     ->findChild<QScrollArea*>(QStringLiteral("thumbnailStrip"))
                     ->widget()
                     ->findChildren<QLabel*>()
                     .size(),
                 10);
        // The settings panel changes nothing; its back arrow closes the page.
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("settings"))->click();
        // The settings panel is looked for first as a child of the application object and, failing
        // that, among the top-level widgets, so the test finds it either way it is shown.
        auto* panel = qApp->findChild<ReadingSettingsPanel*>();
        if (!panel)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<ReadingSettingsPanel*>(top))
                    panel = found;
        QVERIFY(panel);
        QWidget* sampleSwitch = panel->findChild<QWidget*>(QStringLiteral("sampleSwitch"));
        // A grab of the switch before the click and another after must be identical, pixel for
        // pixel: the click must not change how the switch looks.
        const QImage before = sampleSwitch->grab().toImage();
        QTest::mouseClick(sampleSwitch, Qt::LeftButton);
        QCOMPARE(sampleSwitch->grab().toImage(), before);
        // The panel is closed before the page's back button is clicked, so the click reaches the
        // page and not the panel.
        panel->close();
        // Back pops the vertical sample page and leaves the icon page on top.
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("back"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeIcon"));
    }

    // Every opening of the desktop sample gets a scroll position of its own.
    void desktopReadingModeHasItsOwnScrollPosition() {
        frame->window->show();
        frame->navigator->pushNamed(QStringLiteral("verticalReadingModeDesktop"));
        auto* first = qobject_cast<VerticalReadingModeComponentsDesktop*>(frame->navigator->currentPage());
        QVERIFY(first);
        // The test waits until the content can scroll at all. Before that, the scroll bar's
        // maximum is 0 and setValue(50) would be clamped to 0, so the later check would prove
        // nothing.
        QTRY_VERIFY(first->scrollController()->verticalScrollBar()->maximum() > 0);
        first->scrollController()->verticalScrollBar()->setValue(50);
        frame->navigator->pushNamed(QStringLiteral("verticalReadingModeDesktop"));
        auto* second = qobject_cast<VerticalReadingModeComponentsDesktop*>(frame->navigator->currentPage());
        // The second opening must have a controller of its own, and its position starts at 0,
        // whatever the first one was scrolled to.
        QVERIFY(second->scrollController() != first->scrollController());
        QCOMPARE(second->scrollController()->verticalScrollBar()->value(), 0);
    }
};

TDL_TEST_MAIN(CompactReaderTest)
#include "tst_CompactReader.moc"
