// The PDF viewer component: loading on the worker, page layouts, page images before any text is
// read, page texts, whole-word search with its hits, the selection, bookmarks and refused
// addresses.
#include "BackendDouble.h"
#include "Components/PdfBookmarkView.h"
#include "Components/PdfDocumentSession.h"
#include "Components/PdfPageView.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Modules/PdfEngine.h"
#include "ReaderFixture.h"
#include "Services/BackendFrame.h"
#include "TestEnvironment.h"
#include "Utils/ModuleLibrary.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {
// "les" is a whole word twice on page 0 ("Les", "les") and twice on page 2 ("LES", "les"), but not
// inside "lesquels", which gives hits {0, 0, 2, 2}; "été" matches only "d'été" on page 1, because
// "étés" on page 2 is a longer word.
const QStringList kPages = {
    QStringLiteral("Les élèves lisent les livres lesquels sont rangés."),
    QStringLiteral("Nothing about that word here. Une fête d'été."),
    QStringLiteral("LES grandes salles et les étés."),
};

// Records what the viewer's callbacks reported; each optional stays empty until its callback
// fires, and the selection goes back to empty when the viewer reports no selection.
struct Loaded {
    std::optional<QString> error;
    std::optional<QString> selection;
    bool loaded = false;
};
} // namespace

class PdfViewerTest : public QObject {
    Q_OBJECT
    BackendDouble backend;
    // The media provider in initTestCase answers every request with these bytes, whatever the
    // path; loadsFromAnAddress fills it and clears it again, so other tests get a 404.
    QByteArray served; // the body of every file; empty answers 404

    // A viewer in a shown window, loaded from bytes.
    std::unique_ptr<QWidget> show(PdfViewer*& viewer, PdfViewerController& controller, Loaded& state,
                                  const QByteArray& pdf) {
        // The caller owns the returned window, and the viewer is its child, so the viewer is
        // deleted with it; the callbacks hold state by reference, so state must outlive the
        // window.
        auto window = std::make_unique<QWidget>();
        window->resize(700, 800);
        PdfViewer::Callbacks callbacks;
        callbacks.documentLoaded = [&state] { state.loaded = true; };
        callbacks.documentLoadFailed = [&state](const QString& e, const QString& d) {
            state.error = e + " | " + d;
        };
        callbacks.textSelectionChanged = [&state](const std::optional<QString>& t) { state.selection = t; };
        viewer = new PdfViewer(&controller, callbacks, window.get());
        viewer->resize(window->size());
        window->show();
        // Loading finishes later and reports through the callbacks, so callers wait on
        // state.loaded with QTRY instead of checking it at once.
        viewer->loadFromBytes(ReaderFixture::bytes(pdf));
        return window;
    }

private Q_SLOTS:
    // The backend must be running and set as the API root before any viewer loads from an address;
    // every answer is typed application/pdf so the viewer treats it as a PDF.
    void initTestCase() {
        QVERIFY(backend.start());
        BackendFrame::setApiRoot(backend.apiRoot());
        backend.mediaProvider = [this](const QString&, QByteArray* type) {
            *type = "application/pdf";
            return served;
        };
    }

    // The first page is drawn before any text of the book is read.
    void firstPageShownWithoutReadingText() {
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QSignalSpy shown(viewer->pageView(), &PdfPageView::pageImageShown);
        QTRY_VERIFY(state.loaded);
        QTRY_VERIFY(viewer->pageView()->hasImage(0));
        // The first page image is already drawn, yet no page text has been read.
        QVERIFY(!viewer->session()->textExtractionStarted());
        QCOMPARE(controller.pageCount(), 3);
        QCOMPARE(controller.pageNumber(), 1);
        QSignalSpy changed(&controller, &PdfViewerController::changed);
        controller.nextPage();
        QCOMPARE(controller.pageNumber(), 2);
        controller.jumpToPage(3);
        QCOMPARE(controller.pageNumber(), 3);
        controller.nextPage(); // stays on the last page
        QCOMPARE(controller.pageNumber(), 3);
        // Only two changes are counted: nextPage from 1 to 2 and jumpToPage from 2 to 3; nextPage
        // on the last page changes nothing and emits nothing.
        QCOMPARE(changed.count(), 2);
        QTRY_VERIFY(viewer->pageView()->hasImage(2));
    }

    void layouts() {
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(state.loaded);
        PdfPageView* pages = viewer->pageView();
        viewer->setPageLayout(PdfPageView::Layout::Continuous, Qt::Vertical);
        // In the vertical layout page 1 lies below page 0 with the same left edge; in the
        // horizontal layout it lies to the right with the same top.
        QVERIFY(pages->pageRect(1).top() > pages->pageRect(0).bottom());
        QCOMPARE(pages->pageRect(1).left(), pages->pageRect(0).left());
        viewer->setPageLayout(PdfPageView::Layout::Continuous, Qt::Horizontal);
        QVERIFY(pages->pageRect(1).left() > pages->pageRect(0).right());
        QCOMPARE(pages->pageRect(1).top(), pages->pageRect(0).top());
        controller.jumpToPage(2);
        QCOMPARE(controller.pageNumber(), 2);
        viewer->setPageLayout(PdfPageView::Layout::SinglePage, Qt::Horizontal);
        // In the single-page layout every page takes the same rectangle, so pages 0 and 1 compare
        // equal.
        QCOMPARE(pages->pageRect(1), pages->pageRect(0));
        QCOMPARE(controller.pageNumber(), 2); // a change of layout keeps the page
        // Fitted into the view in every layout.
        QVERIFY(QRectF(pages->viewport()->rect()).contains(pages->pageRect(1)));
    }

    // The pages of a continuous layout are fitted across the view, so the view scrolls along the
    // pages only, whatever the window's size: no second scroll bar with nothing to scroll.
    void continuousLayoutScrollsOnlyAlong_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("vertical") << int(Qt::Vertical);
        QTest::newRow("horizontal") << int(Qt::Horizontal);
    }
    void continuousLayoutScrollsOnlyAlong() {
        QFETCH(int, direction);
        const bool vertical = direction == Qt::Vertical;
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(state.loaded);
        viewer->setPageLayout(PdfPageView::Layout::Continuous, Qt::Orientation(direction));
        PdfPageView* pages = viewer->pageView();
        // Every size from 600 to 1000 pixels is tried one by one, so a single size whose fitting
        // leaves a scrollable pixel is caught; the failure message gives that size.
        for (int across = 600; across <= 1000; ++across) {
            // Vertical changes the width with the height fixed at 700; horizontal changes the
            // height with the width fixed at 1200.
            viewer->resize(vertical ? QSize(across, 700) : QSize(1200, across));
            const QScrollBar* other = vertical ? pages->horizontalScrollBar() : pages->verticalScrollBar();
            QVERIFY2(other->maximum() == 0, qPrintable(QString::number(across)));
        }
    }

    void pageTextsKeepAccents() {
        PdfDocumentSession session;
        session.open(ReaderFixture::bytes(ReaderFixture::makePdf(kPages)));
        // open works asynchronously, and extractAllText is called only once the session is Ready;
        // the spy is connected first so that textsFinished cannot be missed.
        QTRY_COMPARE(session.state(), PdfDocumentSession::State::Ready);
        QSignalSpy finished(&session, &PdfDocumentSession::textsFinished);
        session.extractAllText();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(session.pageTexts().size(), 3);
        QVERIFY(session.pageTexts().at(0).contains(QStringLiteral("élèves")));
        QVERIFY(session.pageTexts().at(1).contains(QStringLiteral("d'été")));
    }

    void search_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QList<int>>("pages"); // page of each hit, in order
        QTest::newRow("whole words, any case") << "les" << QList<int>{0, 0, 2, 2};
        QTest::newRow("accented word") << "été" << QList<int>{1};
        // The term has a space in it; "lisent les" occurs once, on page 0, before "livres".
        QTest::newRow("not inside a longer word") << "lisent les" << QList<int>{0};
        QTest::newRow("spaces around are dropped") << "  élèves " << QList<int>{0};
        QTest::newRow("no hit") << "bibliothèque" << QList<int>{};
    }
    void search() {
        QFETCH(QString, term);
        QFETCH(QList<int>, pages);
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(state.loaded);
        PdfTextSearchResult* result = controller.searchText(term);
        QSignalSpy changed(result, &PdfTextSearchResult::changed);
        // Right after searchText returns, no hits have been delivered yet, so the spy on changed
        // is connected in time to see them.
        QVERIFY(!result->isSearchCompleted()); // answers come once the caller listens
        QTRY_VERIFY(result->isSearchCompleted());
        QVERIFY(changed.count() >= 1);
        QList<int> found;
        for (const auto& hit : result->hits())
            found << hit.page;
        QCOMPARE(found, pages);
        QCOMPARE(result->hasResult(), !pages.isEmpty());
        if (pages.isEmpty())
            return;
        // The view turns to the current hit and outlines the hits of the pages it shows.
        QCOMPARE(result->currentInstanceIndex(), 1);
        // For hits {0, 0, 2, 2}, going back from hit 1 lands on hit 4, which is on page index 2,
        // so pageNumber (counted from 1) becomes 3.
        result->previousInstance(); // wraps to the last hit
        QCOMPARE(result->currentInstanceIndex(), int(pages.size()));
        QTRY_COMPARE(controller.pageNumber(), pages.last() + 1);
        result->nextInstance();
        QCOMPARE(result->currentInstanceIndex(), 1);
        QTRY_COMPARE(controller.pageNumber(), pages.first() + 1);
    }

    void dragSelectsText() {
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(state.loaded);
        PdfPageView* pages = viewer->pageView();
        // Where the first line lies, asked of the library directly.
        const QByteArray pdf = ReaderFixture::makePdf(kPages);
        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // The bounding box of the first 10 characters of page 0 ("Les élèves"), in page points.
        const QRectF line = document.getSelectionAtIndex(0, 0, 10).boundingRectangle();
        const QRectF page = pages->pageRect(0);
        // View pixels per page point, found from the drawn width of page 0 and its width in
        // points.
        const qreal scale = page.width() / document.pagePointSize(0).width();
        QWidget* surface = pages->viewport();
        // The drag runs from 1 point inside the line's left edge to 1 point inside its right edge,
        // at the line's vertical centre, scaled to pixels and moved by the page's offset in the
        // viewport.
        const QPoint from = (page.topLeft() + QPointF(line.left() + 1, line.center().y()) * scale).toPoint();
        const QPoint to = (page.topLeft() + QPointF(line.right() - 1, line.center().y()) * scale).toPoint();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        // The move is sent directly so that it carries the left button as held between the press
        // and the release.
        QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        QTRY_VERIFY(state.selection.has_value());
        QVERIFY2(state.selection->contains(QStringLiteral("élèves")), qPrintable(*state.selection));
        // A click without a drag takes the selection away.
        QTest::mouseClick(surface, Qt::LeftButton, {}, from);
        QTRY_VERIFY(!state.selection.has_value());
    }

    void bookmarks() {
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        // Each outline entry is a title with a page index counted from 0, so "Last part" points at
        // index 2, which is page number 3.
        auto window = show(viewer, controller, state,
                           ReaderFixture::makePdf(kPages, {{QStringLiteral("Première partie"), 0},
                                                           {QStringLiteral("Last part"), 2}}));
        QTRY_VERIFY(state.loaded);
        viewer->openBookmarkView();
        QVERIFY(viewer->isBookmarkViewOpen());
        // Read only now that they are asked for.
        QTreeWidget* tree = viewer->bookmarkView()->tree();
        QTRY_COMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Première partie"));
        // The signal is emitted directly, which acts as a click on the second entry without
        // finding its place on screen.
        Q_EMIT tree->itemClicked(tree->topLevelItem(1), 0);
        QCOMPARE(controller.pageNumber(), 3);
    }

    void loadFailures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("description");
        QTest::newRow("web page") << QByteArray("<html><body>Sign in</body></html>") << ""
                                  << "The file is not a PDF document.";
        QTest::newRow("damaged") << QByteArray("%PDF-1.4\n1 0 obj << broken") << ""
                                 << "The file is not a PDF document, or it is damaged.";
        QTest::newRow("nothing given") << QByteArray() << ""
                                       << "No document was given.";
        QTest::newRow("local file") << QByteArray() << "file:///etc/passwd"
                                    << "The document address is not a secure web address.";
        QTest::newRow("plain http elsewhere") << QByteArray() << "http://library.example/a.pdf"
                                              << "The document address is not a secure web address.";
        QTest::newRow("missing document") << QByteArray() << "@/files/none.png"
                                          << "The server answered with status 404.";
    }
    void loadFailures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, url);
        QFETCH(QString, description);
        PdfViewerController controller;
        QStringList failures;
        PdfViewer::Callbacks callbacks;
        callbacks.documentLoadFailed = [&](const QString& e, const QString& d) { failures << e + " | " + d; };
        PdfViewer viewer(&controller, callbacks);
        // A leading '@' marks a path on the test backend; it is swapped for the backend's origin,
        // and since served is empty, that request is answered with a 404.
        if (url.startsWith(QLatin1Char('@')))
            url = backend.origin().toString() + url.mid(1);
        // Bytes are used first, then an address; with neither, an empty address is loaded, which
        // must give "No document was given."
        if (!bytes.isEmpty())
            viewer.loadFromBytes(ReaderFixture::bytes(bytes));
        else if (!url.isEmpty())
            viewer.loadFromUrl(url);
        else
            viewer.loadFromUrl(QString());
        // The list must hold exactly one report, prefixed with "Unable to open the document | ".
        QTRY_COMPARE(failures, QStringList({"Unable to open the document | " + description}));
    }

    // Without its PDF module the reader says so as it does for a document it cannot open, and
    // opens documents again once the module is back.
    void moduleCannotBeLoaded_data() {
        // "no file" writes nothing, so the module path does not exist; "another module" points at
        // the speech module, which loads but lacks the PDF entry, hence "has no entry".
        QTest::addColumn<QString>("file"); // empty: a file of the temporary folder
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no file") << QString() << QByteArray() << "could not be loaded";
        QTest::newRow("not a library") << QString() << QByteArray("not a library") << "could not be loaded";
        QTest::newRow("another module") << ModuleLibrary::directory() + QStringLiteral("/tdl_speech.so")
                                        << QByteArray() << "has no entry";
    }
    void moduleCannotBeLoaded() {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, warning);
        const QTemporaryDir folder;
        if (file.isEmpty())
            file = folder.filePath(QStringLiteral("tdl_pdf.so"));
        if (!contents.isEmpty()) {
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(contents);
        }
        // The PDF module is sent to the test file; the guard puts back the default even if a check
        // below fails.
        ModuleLibrary::setFileForTesting(kPdfModule, file);
        auto restore = qScopeGuard([] { ModuleLibrary::setFileForTesting(kPdfModule, QString()); });
        // The warning matching this pattern is expected and kept out of the output; the test fails
        // if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        PdfViewerController controller;
        Loaded state;
        PdfViewer* viewer = nullptr;
        auto window = show(viewer, controller, state, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(state.error.has_value());
        QCOMPARE(*state.error,
                 QStringLiteral("Unable to open the document | The PDF reader could not be loaded."));
        QVERIFY(!state.loaded);

        // The guard is dismissed and the default set back at once, so the second load uses the
        // real module.
        restore.dismiss();
        ModuleLibrary::setFileForTesting(kPdfModule, QString());
        PdfViewerController again;
        Loaded reopened;
        // Assigning the new window destroys the old one with its viewer, and show points viewer at
        // the new one.
        window = show(viewer, again, reopened, ReaderFixture::makePdf(kPages));
        QTRY_VERIFY(reopened.loaded);
        QCOMPARE(again.pageCount(), 3);
    }

    void loadsFromAnAddress() {
        served = ReaderFixture::makePdf(kPages);
        PdfViewerController controller;
        bool loaded = false;
        PdfViewer viewer(&controller, {[&] { loaded = true; }, {}, {}});
        // The path ends in .pdf, but the provider serves the same bytes for any path.
        viewer.loadFromUrl(backend.origin().toString() + QStringLiteral("/files/original/book-101.pdf"));
        QTRY_VERIFY(loaded);
        QCOMPARE(controller.pageCount(), 3);
        served.clear();
    }
};

TDL_TEST_MAIN(PdfViewerTest)
#include "tst_PdfViewer.moc"
