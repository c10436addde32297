// The compact reader, the screen side of opening a book, and the reading-mode sample pages.
#include "Components/CustomRadioListTile.h"
#include "Components/GlyphButton.h"
#include "Components/PdfDocumentSession.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Components/ReaderDialog.h"
#include "Components/ReadingSettingsPanel.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "Desktop/Reader/VerticalReadingModeComponentsDesktop.h"
#include "ReaderFixture.h"
#include "Routes/Navigator.h"
#include "Screens/Reader/PdfViewerScreen.h"
#include "Screens/Reader/ReaderRoute.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
QStringList radioTiles(ReaderDialog* d) {
    QStringList names;
    for (auto* tile : d->findChildren<CustomRadioListTile*>())
        names << tile->title() + (tile->isSelected() ? QStringLiteral("*") : QString());
    return names;
}

DocumentBytes::Shared document() {
    return ReaderFixture::bytes(ReaderFixture::makePdf({QStringLiteral("One"), QStringLiteral("Two")}));
}
} // namespace

class CompactReaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ReaderWindow> frame;

private Q_SLOTS:
    void init() {
        FakeSpeechEngine::install();
        frame = std::make_unique<ReaderWindow>();
    }
    void cleanup() { frame.reset(); }

    void startsContinuousAndVerticalWithoutReadAloud() {
        auto* reader = frame->push(new PdfViewerScreen(QString(), document()));
        QTRY_COMPARE(reader->pdfViewerController->pageCount(), 2);
        QVERIFY(reader->isContinuousPage && reader->isVerticalScroll);
        QCOMPARE(reader->pdfViewerKey->pageView()->pageLayout(), PdfPageView::Layout::Continuous);
        QCOMPARE(reader->pdfViewerKey->pageView()->direction(), Qt::Vertical);
        QVERIFY(!reader->findChild<GlyphButton*>(QStringLiteral("readAloud")));
        QVERIFY(!reader->findChild<GlyphButton*>(QStringLiteral("audioSettings")));
        // The page texts are read only for a search.
        QVERIFY(!reader->pdfViewerKey->session()->textExtractionStarted());
        QCOMPARE(
            radioTiles(reader->_showSettingsDialog()),
            QStringList({"Continuous Page*", "Page by Page", "Vertical Scrolling*", "Horizontal Scrolling"}));
        // Buttons are sized from the window's width: 4.8 % for the back arrow, 6 % for the others.
        const int width = reader->window()->width();
        QCOMPARE(reader->findChild<GlyphButton*>(QStringLiteral("back"))->side(), qRound(0.048 * width));
        QCOMPARE(reader->searchButton()->side(), qRound(0.06 * width));
    }

    // Each reader has its own flags, new at every opening.
    void readersKeepTheirOwnFlags() {
        auto* compact = frame->push(new PdfViewerScreen(QString(), document()));
        compact->_showSettingsDialog()
            ->findChild<CustomRadioListTile*>(QStringLiteral("radio:Page by Page"))
            ->choose();
        QCOMPARE(radioTiles(compact->_showSettingsDialog()),
                 QStringList({"Continuous Page", "Page by Page*"}));
        auto* desktop = frame->push(new PDFViewerDesktopScreen(QString(), document()));
        QVERIFY(!desktop->isContinuousPage && !desktop->isVerticalScroll);
        auto* again = frame->push(new PdfViewerScreen(QString(), document()));
        QVERIFY(again->isContinuousPage && again->isVerticalScroll);
    }

    void loadFailureClosesTheCompactReader() {
        frame->push(new PdfViewerScreen(QString()));
        QTRY_COMPARE(frame->navigator->depth(), 1);
        QVERIFY(ReaderFixture::dialog(QStringLiteral("Unable to open the document")));
    }

    // The reader goes on the root navigator, above nested ones, and is the one the request asks for.
    void openingPushesTheRequestedReaderOnTheRoot() {
        auto* nested = new Navigator(Navigator::generatorOnly([](const RouteSettings&) -> RouteBuilder {
            return [](const RouteSettings&) { return new QWidget(); };
        }));
        frame->push(nested);
        nested->pushNamed(QStringLiteral("tab"));
        QWidget* screen = nested->currentPage();
        ReaderOpening steps = ReaderRoute::from(screen);
        steps.openReader({true, QString(), document()});
        QCOMPARE(frame->navigator->depth(), 3);
        QCOMPARE(nested->depth(), 1);
        QVERIFY(qobject_cast<PDFViewerDesktopScreen*>(frame->navigator->currentPage()));
        steps.openReader({false, QString(), document()});
        QVERIFY(qobject_cast<PdfViewerScreen*>(frame->navigator->currentPage()));
        steps.showLoadFailure(QStringLiteral("Unable to open the document"),
                              QStringLiteral("The file is not a PDF document."));
        QVERIFY(ReaderFixture::dialog(QStringLiteral("Unable to open the document")));
    }

    void readingModePages() {
        frame->window->show();
        Navigator* root = frame->navigator;
        root->pushNamed(QStringLiteral("ReadingModeScreen"));
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("ReadingModeScreen"));
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("next"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeIcon"));
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("next"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeScreen"));
        QCOMPARE(root->currentPage()
                     ->findChild<QScrollArea*>(QStringLiteral("thumbnailStrip"))
                     ->widget()
                     ->findChildren<QLabel*>()
                     .size(),
                 10);
        // The settings panel changes nothing; its back arrow closes the page.
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("settings"))->click();
        auto* panel = qApp->findChild<ReadingSettingsPanel*>();
        if (!panel)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<ReadingSettingsPanel*>(top))
                    panel = found;
        QVERIFY(panel);
        QWidget* sampleSwitch = panel->findChild<QWidget*>(QStringLiteral("sampleSwitch"));
        const QImage before = sampleSwitch->grab().toImage();
        QTest::mouseClick(sampleSwitch, Qt::LeftButton);
        QCOMPARE(sampleSwitch->grab().toImage(), before);
        panel->close();
        root->currentPage()->findChild<GlyphButton*>(QStringLiteral("back"))->click();
        QCOMPARE(root->currentPage()->objectName(), QStringLiteral("VerticalReadingModeIcon"));
    }

    // Every opening of the desktop sample gets a scroll position of its own.
    void desktopReadingModeHasItsOwnScrollPosition() {
        frame->window->show();
        frame->navigator->pushNamed(QStringLiteral("verticalReadingModeDesktop"));
        auto* first = qobject_cast<VerticalReadingModeComponentsDesktop*>(frame->navigator->currentPage());
        QVERIFY(first);
        QTRY_VERIFY(first->scrollController()->verticalScrollBar()->maximum() > 0);
        first->scrollController()->verticalScrollBar()->setValue(50);
        frame->navigator->pushNamed(QStringLiteral("verticalReadingModeDesktop"));
        auto* second = qobject_cast<VerticalReadingModeComponentsDesktop*>(frame->navigator->currentPage());
        QVERIFY(second->scrollController() != first->scrollController());
        QCOMPARE(second->scrollController()->verticalScrollBar()->value(), 0);
    }
};

TDL_TEST_MAIN(CompactReaderTest)
#include "tst_CompactReader.moc"
