// The desktop reader: its bar's state, find mode and search, the display settings, the load
// failure, and read-aloud with a fake speech engine (clean-up, chunks, the whole document, the
// current page, the selection, completion, errors and Retry).
#include "Components/CustomRadioListTile.h"
#include "Components/GlyphButton.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Components/ReaderDialog.h"
#include "Components/Styles.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "LogCapture.h"
#include "ReaderFixture.h"
#include "Shared/Navigator.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

using ReaderFixture::dialog;

namespace {
// The two colours the bar's buttons are compared against: kActive when a button has something to
// do, kIdle when it has not.
const QColor kActive(0xFF1D8BCE);
const QColor kIdle(0xFFBBDAE9);

// Builds count page texts numbered from 1. Each page holds the word "les" once and "élèves" once,
// so the find test expects one hit per page; pages(3) gives three texts and three hits for "les".
QStringList pages(int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("Page %1: les élèves lisent. Lesquels?").arg(i);
    return texts;
}
} // namespace

// Each test gets a fresh ReaderWindow from init and loses it in cleanup, so readers, dialogs and
// navigator depth never carry from one test to the next.
class DesktopReaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ReaderWindow> frame;

    // Pushes a reader over a PDF built from pages(pageCount), with an empty first argument, and
    // waits up to ten seconds for the controller to report that many pages. A timeout only warns,
    // so the test goes on and fails at its own checks instead.
    PDFViewerDesktopScreen* open(int pageCount) {
        auto* reader = frame->push(new PDFViewerDesktopScreen(
            QString(), ReaderFixture::bytes(ReaderFixture::makePdf(pages(pageCount)))));
        if (!QTest::qWaitFor([&] { return reader->pdfViewerController->pageCount() == pageCount; }, 10000))
            qWarning("the document did not load");
        return reader;
    }
    // A loaded reader with the given page texts standing for the extracted ones.
    PDFViewerDesktopScreen* openWithTexts(const QStringList& texts) {
        // qMax keeps an empty list opening a one-page document. It waits for extraction to fill
        // pageTexts before replacing them, so a late extraction cannot overwrite the given texts.
        PDFViewerDesktopScreen* reader = open(qMax(1, int(texts.size())));
        if (!QTest::qWaitFor([&] { return !reader->pageTexts.isEmpty(); }, 10000))
            qWarning("no page text was read");
        reader->pageTexts = texts;
        return reader;
    }
    // Sets the whole term at once and presses Return, so a search runs exactly once per call
    // whatever the term.
    void submit(PDFViewerDesktopScreen* reader, const QString& term) {
        reader->findField()->setText(term);
        QTest::keyClick(reader->findField(), Qt::Key_Return);
    }

private Q_SLOTS:
    // The refusal flags are static on the fake engine, and engineThatCannotStart and
    // refusedTextLeavesTheReaderIdle set them, so they are cleared here before each test.
    void init() {
        FakeSpeechEngine::install();
        FakeSpeechEngine::refuseSettings = false;
        FakeSpeechEngine::refuseSpeech = false;
        frame = std::make_unique<ReaderWindow>();
    }
    // Destroying the window takes the pushed reader and its speech engine with it.
    void cleanup() { frame.reset(); }

    // The colours are read before loading finishes, to check the flags the reader starts with: no
    // previous page, a next page.
    void pageArrowsFollowThePage() {
        auto* reader = frame->push(
            new PDFViewerDesktopScreen(QString(), ReaderFixture::bytes(ReaderFixture::makePdf(pages(3)))));
        // Before the document has loaded: the initial flags.
        QCOMPARE(reader->upButton()->colour(), kIdle);
        QCOMPARE(reader->downButton()->colour(), kActive);
        QTRY_COMPARE(reader->pdfViewerController->pageCount(), 3);
        QTRY_VERIFY(!reader->canGoPrevious && reader->canGoNext);
        // On page 1 the controller stays on page 1, and on the last page a further pageDown stays
        // on page 3.
        reader->pageUp(); // nothing to do on page 1
        QCOMPARE(reader->pdfViewerController->pageNumber(), 1);
        reader->pageDown();
        QTRY_VERIFY(reader->canGoPrevious && reader->canGoNext);
        QCOMPARE(reader->upButton()->colour(), kActive);
        reader->pageDown();
        // Reaching page 3 turns canGoNext off and the down arrow idle, while the up arrow stays
        // active.
        QTRY_VERIFY(!reader->canGoNext);
        QCOMPARE(reader->downButton()->colour(), kIdle);
        reader->pageDown();
        QCOMPARE(reader->pdfViewerController->pageNumber(), 3);
    }

    // With a single page both arrows are idle once loaded, although the down arrow starts active.
    void onePageDocumentHasNothingToTurn() {
        PDFViewerDesktopScreen* reader = open(1);
        QTRY_VERIFY(!reader->canGoNext);
        QCOMPARE(reader->upButton()->colour(), kIdle);
        QCOMPARE(reader->downButton()->colour(), kIdle);
    }

    void findMode() {
        LogCapture log;
        PDFViewerDesktopScreen* reader = open(3);
        // Entering find mode hides the four other bar buttons, turns the search glyph into Close
        // and makes the up arrow active.
        reader->toggleFindMode();
        QVERIFY(reader->findField()->isVisible());
        for (GlyphButton* hidden : {reader->bookmarksButton(), reader->readAloudButton(),
                                    reader->settingsButton(), reader->audioSettingsButton()})
            QVERIFY(hidden->isHidden());
        QCOMPARE(reader->searchButton()->glyph(), Glyphs::Glyph::Close);
        QCOMPARE(reader->upButton()->colour(), kActive);

        submit(reader, QStringLiteral("les"));
        QTRY_VERIFY(reader->isSearchResultShown);
        QTRY_VERIFY(reader->searchResult->isSearchCompleted());
        QCOMPARE(reader->searchResult->totalInstanceCount(), 3); // "Lesquels" is not a hit
        // In find mode the arrows step through hits rather than pages. The index counts from 1,
        // and with one hit per page, hit 2 brings the viewer to page 2.
        reader->pageDown();                                      // next hit, on page 2
        QCOMPARE(reader->searchResult->currentInstanceIndex(), 2);
        QTRY_COMPARE(reader->pdfViewerController->pageNumber(), 2);
        reader->pageUp();
        QCOMPARE(reader->searchResult->currentInstanceIndex(), 1);

        submit(reader, QStringLiteral("bibliothèque"));
        // A term with no hit gives exactly one "No result found" toast, and an empty term then
        // hides the result area.
        QTRY_COMPARE(ReaderFixture::toasts(log), QStringList({"No result found"}));
        submit(reader, QString());
        QVERIFY(!reader->isSearchResultShown);

        submit(reader, QStringLiteral("élèves"));
        QTRY_VERIFY(reader->searchResult->hasResult());
        // Leaving find mode clears the result and restores the hidden buttons and the Search
        // glyph.
        reader->toggleFindMode(); // leaving clears the result
        QVERIFY(!reader->searchResult->hasResult());
        QVERIFY(!reader->findField()->isVisible());
        QVERIFY(!reader->bookmarksButton()->isHidden());
        QCOMPARE(reader->searchButton()->glyph(), Glyphs::Glyph::Search);
    }

    // Opening bookmarks shows them in the viewer's bookmark view beside the pages rather than in a
    // separate dialog.
    void bookmarksOpenBesideThePages() {
        PDFViewerDesktopScreen* reader = open(2);
        reader->openBookmarks();
        QVERIFY(reader->pdfViewerKey->isBookmarkViewOpen());
    }

    void displaySettings() {
        PDFViewerDesktopScreen* reader = open(3);
        // Lists each tile's title, marked with "*" when selected, in the order findChildren
        // returns them.
        auto tiles = [](ReaderDialog* d) {
            QStringList names;
            for (auto* tile : d->findChildren<CustomRadioListTile*>())
                names << tile->title() + (tile->isSelected() ? QStringLiteral("*") : QString());
            return names;
        };
        auto choose = [](ReaderDialog* d, const QString& title) {
            d->findChild<CustomRadioListTile*>(QStringLiteral("radio:") + title)->choose();
        };
        ReaderDialog* d = reader->_showSettingsDialog();
        QCOMPARE(tiles(d), QStringList({"Continuous Page", "Page by Page*"}));
        // With Page by Page chosen the dialog offers no scrolling direction; the direction tiles
        // appear only once Continuous is chosen.
        QVERIFY(!d->findChild<QWidget*>(QStringLiteral("tile:Scrolling Direction")));
        QVERIFY(d->button(QStringLiteral("Cancel")));
        // Choosing a tile closes the dialog and applies the layout at once; Continuous starts
        // horizontal.
        choose(d, QStringLiteral("Continuous Page"));
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(reader->pdfViewerKey->pageView()->pageLayout(), PdfPageView::Layout::Continuous);
        QCOMPARE(reader->pdfViewerKey->pageView()->direction(), Qt::Horizontal);

        d = reader->_showSettingsDialog();
        QCOMPARE(tiles(d), QStringList({"Continuous Page*", "Page by Page", "Vertical Scrolling",
                                        "Horizontal Scrolling*"}));
        choose(d, QStringLiteral("Vertical Scrolling"));
        QCOMPARE(reader->pdfViewerKey->pageView()->direction(), Qt::Vertical);
        // Each choice is made in a freshly opened dialog, as a user would reopen it.
        choose(reader->_showSettingsDialog(), QStringLiteral("Page by Page"));
        d = reader->_showSettingsDialog();
        QCOMPARE(tiles(d), QStringList({"Continuous Page", "Page by Page*"}));
        choose(d, QStringLiteral("Continuous Page"));
        // Trace: Continuous, then Vertical, then Page by Page, then Continuous again shows
        // Vertical still chosen, so the direction outlives a switch to page-by-page.
        QCOMPARE(
            tiles(reader->_showSettingsDialog()),
            QStringList({"Continuous Page*", "Page by Page", "Vertical Scrolling*", "Horizontal Scrolling"}));
    }

    // The round marks of the choices stand out from the dialog in both themes, chosen or not.
    void displaySettingsMarksShowInBothThemes_data() {
        // One row per theme, so the same measurement runs against light and dark dialogs.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void displaySettingsMarksShowInBothThemes() {
        QFETCH(bool, dark);
        // The application palette and style sheet are put back at the end, so later tests run with
        // the default look.
        const QPalette appPalette = QApplication::palette();
        Styles::apply(Styles::themeData(dark));
        PDFViewerDesktopScreen* reader = open(1);
        ReaderDialog* d = reader->_showSettingsDialog();
        for (auto* tile : d->findChildren<CustomRadioListTile*>()) {
            auto* radio = tile->findChild<QRadioButton*>();
            QStyleOptionButton option;
            option.initFrom(radio);
            // The mark's rectangle comes from the widget's own style, so the test measures only
            // the round indicator and not the label.
            const QRect mark =
                radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            const QImage image = radio->grab().toImage();
            // Pixels whose lightness differs from the window colour by more than 60 count as
            // standing out. The check needs more of them than the mark is wide: a 16-pixel mark
            // needs at least 17, about one full row.
            const int background = radio->palette().color(QPalette::Window).lightness();
            int standingOut = 0;
            for (int y = mark.top(); y <= mark.bottom(); ++y)
                for (int x = mark.left(); x <= mark.right(); ++x)
                    if (qAbs(QColor(image.pixel(x, y)).lightness() - background) > 60)
                        ++standingOut;
            QVERIFY2(standingOut > mark.width(), qPrintable(tile->title()));
        }
        qApp->setStyleSheet(QString());
        QApplication::setPalette(appPalette);
    }

    void loadFailureClosesTheReader() {
        // HTML bytes in place of a PDF make the reader close itself: the navigator falls back to
        // depth 1, leaving only the window's first page.
        frame->push(new PDFViewerDesktopScreen(QString(), ReaderFixture::bytes("<html>Sign in</html>")));
        QTRY_COMPARE(frame->navigator->depth(), 1);
        ReaderDialog* d = dialog(QStringLiteral("Unable to open the document"));
        QVERIFY(d);
        // The last label of the dialog carries the reason, under its title.
        QCOMPARE(d->findChildren<QLabel*>().last()->text(),
                 QStringLiteral("The file is not a PDF document."));
        d->button(QStringLiteral("OK"))->click();
        QTRY_VERIFY(!dialog(QStringLiteral("Unable to open the document")));
    }

    void engineIsPrepared() {
        PDFViewerDesktopScreen* reader = open(2);
        // The fake engine records the settings applied at start. A single 0.3 in rates shows the
        // rate was set exactly once.
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        QCOMPARE(engine->language, QStringLiteral("en-GB"));
        QCOMPARE(engine->rates, QList<double>({0.3}));
        QCOMPARE(engine->volume, 1.0);
        QCOMPARE(engine->pitch, 0.9);
        // Pages read after loading make the read-aloud button active.
        QTRY_VERIFY(!reader->pageTexts.isEmpty());
        // Turning a page after the texts are read makes the read-aloud button active.
        reader->pdfViewerController->nextPage();
        QTRY_COMPARE(reader->readAloudButton()->colour(), kActive);
    }

    void engineThatCannotStart() {
        LogCapture log;
        // Refusing the settings makes engine start fail with one toast at open. Later attempts to
        // speak, even with text present, end with "not ready" and no speech.
        FakeSpeechEngine::refuseSettings = true;
        PDFViewerDesktopScreen* reader = open(1);
        QCOMPARE(ReaderFixture::toasts(log), QStringList({"Failed to initialize TTS: engine unavailable"}));
        reader->pageTexts = QStringList{QStringLiteral("Some text")};
        reader->_playTts(QStringLiteral("current"));
        QVERIFY(!reader->isSpeaking);
        QCOMPARE(ReaderFixture::toasts(log).last(),
                 QStringLiteral("Error reading text: the speech engine is not ready"));
    }

    void startsThatSayWhy_data() {
        // Each row gives the texts that replace the extracted ones, the mode, the current page,
        // the selection and the single expected toast.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("page"); // current page, 1-based
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("toast");
        QTest::newRow("whole, nothing extracted") << QStringList() << "whole" << 1 << ""
                                                  << "No text extracted from document";
        QTest::newRow("whole, nothing readable") << QStringList{"", "— … —"} << "whole" << 1 << ""
                                                 << "No text available to read in the document";
        // With no texts the current page has no text entry at all, so the answer is "Invalid page"
        // rather than "no readable text".
        QTest::newRow("current, nothing extracted") << QStringList() << "current" << 1 << ""
                                                    << "Invalid page";
        QTest::newRow("current, nothing readable") << QStringList{"Text", "« — »"} << "current" << 2 << ""
                                                   << "No readable text on current page";
        // Text in Arabic, Greek, Chinese or Cyrillic only, or punctuation only, counts as
        // unreadable in every mode.
        QTest::newRow("current, Arabic only") << QStringList{"Text", "مرحبا بالعالم"} << "current" << 2 << ""
                                              << "No readable text on current page";
        QTest::newRow("whole, Greek and Chinese only")
            << QStringList{"Ψυχή", "", "東京"} << "whole" << 1 << ""
            << "No text available to read in the document";
        QTest::newRow("selection of punctuation") << QStringList{"Text"} << "selected" << 1 << "?!…"
                                                  << "No text selected";
        QTest::newRow("selection in Cyrillic") << QStringList{"Text"} << "selected" << 1 << "Привет"
                                               << "No text selected";
        QTest::newRow("no selection") << QStringList{"Text"} << "selected" << 1 << ""
                                      << "No text selected";
    }
    void startsThatSayWhy() {
        QFETCH(QStringList, texts);
        QFETCH(QString, mode);
        QFETCH(int, page);
        QFETCH(QString, selection);
        QFETCH(QString, toast);
        LogCapture log;
        PDFViewerDesktopScreen* reader = open(2);
        QTRY_VERIFY(!reader->pageTexts.isEmpty());
        reader->pageTexts = texts;
        reader->pdfViewerController->jumpToPage(page);
        // An empty selection column stands for no selection at all, not an empty string.
        reader->selectedText = selection.isEmpty() ? std::nullopt : std::optional<QString>(selection);
        reader->_playTts(mode);
        // Each refusal gives exactly one toast, leaves the reader idle and sends nothing to the
        // engine.
        QCOMPARE(ReaderFixture::toasts(log), QStringList({toast}));
        QVERIFY(!reader->isSpeaking);
        QVERIFY(FakeSpeechEngine::last->spoken.isEmpty());
    }

    // The whole document from its first readable page, page after page, passing over pages with
    // nothing readable, the viewer following; the reader is idle at the end.
    void wholeDocument() {
        LogCapture log;
        // Trace: page 1 is empty and skipped. Page 2 is spoken with the apostrophe, full stop and
        // question mark removed. Page 3 has only dashes and an ellipsis and is skipped. Page 4's
        // tab becomes a space.
        PDFViewerDesktopScreen* reader =
            openWithTexts({QString(), QStringLiteral("Bonjour l'élève. Ça va?"), QStringLiteral("— … —"),
                           QStringLiteral("Fin du\ttexte.")});
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        reader->_playTts(QStringLiteral("whole"));
        QCOMPARE(engine->spoken, QStringList({"Bonjour lélève Ça va"}));
        QVERIFY(reader->isSpeaking && reader->isWholeDocument);
        QCOMPARE(reader->readAloudButton()->glyph(), Glyphs::Glyph::Stop);
        QTRY_COMPARE(reader->pdfViewerController->pageNumber(), 2);
        // Each finished utterance moves to the next readable page; ttsPage counts from 1 like the
        // viewer.
        engine->finishUtterance();
        QCOMPARE(engine->spoken.last(), QStringLiteral("Fin du texte"));
        QCOMPARE(reader->ttsPage, 4);
        QTRY_COMPARE(reader->pdfViewerController->pageNumber(), 4);
        // Finishing the last page leaves the reader idle, the glyph back to Speaker and one
        // "Finished reading" toast.
        engine->finishUtterance();
        QVERIFY(!reader->isSpeaking && !reader->isWholeDocument);
        QCOMPARE(reader->readAloudButton()->glyph(), Glyphs::Glyph::Speaker);
        QCOMPARE(ReaderFixture::toasts(log), QStringList({"Finished reading"}));
    }

    void currentPageSelectionAndStop() {
        PDFViewerDesktopScreen* reader =
            openWithTexts({QStringLiteral("First page."), QStringLiteral("Second page, read now.")});
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        reader->pdfViewerController->jumpToPage(2);
        reader->_playTts(QStringLiteral("current"));
        QCOMPARE(engine->spoken, QStringList({"Second page read now"}));
        QVERIFY(reader->isSpeaking && !reader->isWholeDocument);
        const int stops = engine->stops;
        // While speaking, readAloud stops the engine once and opens no dialog.
        reader->readAloud(); // the stop button
        QVERIFY(!reader->isSpeaking);
        QCOMPARE(engine->stops, stops + 1);
        reader->selectedText = QStringLiteral("A chosen sentence.");
        reader->_playTts(QStringLiteral("selected"));
        QCOMPARE(engine->spoken.last(), QStringLiteral("A chosen sentence"));
        // A start while speaking only stops: spoken keeps its two entries and nothing new is
        // queued.
        reader->_playTts(QStringLiteral("whole")); // while speaking: only a stop
        QVERIFY(!reader->isSpeaking);
        QCOMPARE(engine->spoken.size(), 2);
    }

    void longPageIsSpokenInChunks() {
        // Appending "word " until at least 4500 characters gives exactly 900 words, 4500
        // characters.
        QString text;
        while (text.size() < 4500)
            text += QStringLiteral("word ");
        PDFViewerDesktopScreen* reader = openWithTexts({text});
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        reader->_playTts(QStringLiteral("current"));
        // The page splits into two chunks and only the first, at most 4000 characters, is spoken
        // at once. Finishing it speaks the second and moves currentChunkIndex to 1 while speaking
        // goes on.
        QCOMPARE(reader->ttsChunks.size(), 2);
        QCOMPARE(engine->spoken.size(), 1);
        QVERIFY(engine->spoken.first().size() <= 4000);
        engine->finishUtterance();
        QCOMPARE(engine->spoken.size(), 2);
        QCOMPARE(reader->currentChunkIndex, 1);
        QVERIFY(reader->isSpeaking);
    }

    void engineErrorOffersRetry() {
        PDFViewerDesktopScreen* reader =
            openWithTexts({QString(), QStringLiteral("First readable."), QStringLiteral("Next one.")});
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        reader->_playTts(QStringLiteral("whole"));
        engine->finishUtterance();
        QCOMPARE(engine->spoken.last(), QStringLiteral("Next one"));
        // An engine failure stops speaking and opens an error dialog with the engine's message, OK
        // and Retry.
        engine->fail(QStringLiteral("audio device lost"));
        QVERIFY(!reader->isSpeaking);
        ReaderDialog* d = dialog(QStringLiteral("TTS Error"));
        QVERIFY(d);
        QCOMPARE(d->findChildren<QLabel*>().last()->text(),
                 QStringLiteral("Failed to read text: audio device lost"));
        QVERIFY(d->button(QStringLiteral("OK")));
        // Retry restarts from page 2, the first readable page, not from page 3 where the failure
        // happened.
        d->button(QStringLiteral("Retry"))->click();
        // Whole-document reading starts again from the first readable page.
        QCOMPARE(engine->spoken.last(), QStringLiteral("First readable"));
        QVERIFY(reader->isWholeDocument);
    }

    void refusedTextLeavesTheReaderIdle() {
        LogCapture log;
        PDFViewerDesktopScreen* reader = openWithTexts({QStringLiteral("Some words.")});
        // Set after opening, so the engine starts normally and only the speak call is refused,
        // giving a toast and an idle reader.
        FakeSpeechEngine::refuseSpeech = true;
        reader->_playTts(QStringLiteral("current"));
        QVERIFY(!reader->isSpeaking);
        QCOMPARE(ReaderFixture::toasts(log).last(), QStringLiteral("Error reading text: engine unavailable"));
    }

    void speechRateAppliesToTheNextText() {
        PDFViewerDesktopScreen* reader = openWithTexts({QStringLiteral("Some words.")});
        ReaderDialog* d = reader->_showTtsSettingsDialog();
        // The combo offers five rates with 0.3 current; index 2 gives 0.5, which is stored on the
        // reader at once.
        auto* rates = d->findChild<QComboBox*>(QStringLiteral("speechRate"));
        QCOMPARE(rates->currentText(), QStringLiteral("0.3"));
        QCOMPARE(rates->count(), 5);
        rates->setCurrentIndex(2);
        QCOMPARE(reader->speechRate, 0.5);
        // The engine's rate is not touched until the next text is played; after Save, that play
        // applies 0.5.
        QCOMPARE(FakeSpeechEngine::last->rates, QList<double>({0.3})); // nothing audible yet
        d->button(QStringLiteral("Save"))->click();
        reader->_playTts(QStringLiteral("current"));
        QCOMPARE(FakeSpeechEngine::last->rates.last(), 0.5);
    }

    void readAloudDialog() {
        PDFViewerDesktopScreen* reader = openWithTexts({QStringLiteral("Some words.")});
        auto tile = [](ReaderDialog* d, const QString& name) {
            return d->findChild<QPushButton*>(QStringLiteral("tile:") + name);
        };
        // When idle, readAloud opens the mode dialog. The Selected Text tile is disabled until a
        // selection exists, and a fresh dialog shows it enabled.
        reader->readAloud();
        ReaderDialog* d = dialog(QStringLiteral("Text-to-Speech"));
        QVERIFY(d);
        QVERIFY(tile(d, QStringLiteral("Whole Document"))->isEnabled());
        QVERIFY(!tile(d, QStringLiteral("Selected Text"))->isEnabled());
        tile(d, QStringLiteral("Current Page"))->click();
        QVERIFY(reader->isSpeaking);
        // When speaking, readAloud stops instead of showing the dialog again.
        reader->readAloud(); // stops, no dialog
        QVERIFY(!reader->isSpeaking);
        reader->selectedText = QStringLiteral("Chosen");
        QVERIFY(tile(reader->_showTtsDialog(), QStringLiteral("Selected Text"))->isEnabled());
    }

    void closingStopsSpeech() {
        PDFViewerDesktopScreen* reader = openWithTexts({QStringLiteral("Some words.")});
        FakeSpeechEngine* engine = FakeSpeechEngine::last;
        reader->_playTts(QStringLiteral("current"));
        // stopsOfAll counts stops over every fake engine, so the check still holds once this
        // engine has been destroyed by closing the reader.
        const int stops = FakeSpeechEngine::stopsOfAll;
        QSignalSpy gone(engine, &QObject::destroyed);
        reader->closeReader();
        QTRY_COMPARE(gone.count(), 1);
        QVERIFY(FakeSpeechEngine::stopsOfAll > stops);
    }
};

TDL_TEST_MAIN(DesktopReaderTest)
#include "tst_DesktopReader.moc"
