// Page texts read by helper processes: every page once, in page order, the same texts as the
// library gives in this process; a helper that fails, crashes or answers out of turn or out of
// bounds ends its reading at the first page not delivered, and the session reads the rest itself.
// The viewer draws the hits of each page as its text comes.
#include "Components/PdfDocumentSession.h"
#include "Components/PdfPageView.h"
#include "Components/PdfTextProcesses.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "ReaderFixture.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
QStringList pageTexts(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("Page %1 : les élèves lisent, été %1.").arg(i + 1);
    return texts;
}

// The texts as the library reads them in this process.
QStringList libraryTexts(const QByteArray& pdf) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.getAllText(page).text();
    return texts;
}

// An executable shell script standing in for the helper program.
QString script(const QTemporaryDir& folder, const QByteArray& body) {
    const QString path = folder.filePath(QStringLiteral("helper.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

struct Collected {
    QStringList texts;
    bool inOrder = true; // each batch follows the one before it
    std::optional<int> failedAt;
};

void collect(PdfTextProcesses& processes, Collected& into) {
    QObject::connect(&processes, &PdfTextProcesses::textsRead, [&into](int first, const QStringList& texts) {
        into.inOrder = into.inOrder && first == into.texts.size() && !texts.isEmpty();
        into.texts += texts;
    });
    QObject::connect(&processes, &PdfTextProcesses::failed, [&into](int next) { into.failedAt = next; });
}
} // namespace

class PdfTextProcessesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryPageInOrder_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("processes");
        QTest::newRow("one process") << 5 << 1;
        QTest::newRow("three processes, pages not shared evenly") << 11 << 3;
        QTest::newRow("more processes than pages") << 2 << 4;
    }
    void readsEveryPageInOrder() {
        QFETCH(int, pages);
        QFETCH(int, processes);
        QVERIFY(!PdfTextProcesses::program().isEmpty());
        const QByteArray pdf = ReaderFixture::makePdf(pageTexts(pages));
        PdfTextProcesses reading(ReaderFixture::bytes(pdf), pages, processes);
        Collected collected;
        collect(reading, collected);
        reading.start();
        QTRY_COMPARE(collected.texts.size(), pages);
        QCOMPARE(collected.texts, libraryTexts(pdf));
        QVERIFY(collected.texts.at(0).contains(QStringLiteral("élèves")));
        QVERIFY(collected.inOrder);
        QTest::qWait(50);
        QVERIFY(!collected.failedAt.has_value());
    }

    // Frames are page (4 bytes), length (4 bytes) and UTF-16 text, in the machine's byte order.
    void helperThatFails_data() {
        QTest::addColumn<QByteArray>("body"); // empty: no program there
        QTest::addColumn<int>("failedAt");
        QTest::addColumn<int>("delivered");
        QTest::newRow("no program") << QByteArray() << 0 << 0;
        QTest::newRow("exits with an error") << QByteArray("cat >/dev/null; exit 3") << 0 << 0;
        QTest::newRow("crashes") << QByteArray("cat >/dev/null; kill -SEGV $$") << 0 << 0;
        QTest::newRow("ends before its last page")
            << QByteArray("cat >/dev/null; printf '\\000\\000\\000\\000\\001\\000\\000\\000a\\000'; exit 0")
            << 1 << 1;
        QTest::newRow("answers out of turn")
            << QByteArray("cat >/dev/null; printf '\\002\\000\\000\\000\\001\\000\\000\\000a\\000'; exit 0")
            << 0 << 0;
        QTest::newRow("a page beyond the document")
            << QByteArray("cat >/dev/null; printf '\\000\\000\\000\\000\\000\\000\\000\\000"
                          "\\001\\000\\000\\000\\000\\000\\000\\000\\002\\000\\000\\000\\000\\000\\000\\000"
                          "\\003\\000\\000\\000\\000\\000\\000\\000'; exit 0")
            << 3 << 3;
        QTest::newRow("a text too long")
            << QByteArray("cat >/dev/null; printf '\\000\\000\\000\\000\\377\\377\\377\\177'; sleep 5") << 0
            << 0;
        QTest::newRow("a frame cut short")
            << QByteArray("cat >/dev/null; printf '\\000\\000\\000\\000\\004\\000\\000\\000a\\000'; exit 0")
            << 0 << 0;
    }
    void helperThatFails() {
        QFETCH(QByteArray, body);
        QFETCH(int, failedAt);
        QFETCH(int, delivered);
        const QTemporaryDir folder;
        PdfTextProcesses::setProgramForTesting(body.isEmpty() ? folder.filePath(QStringLiteral("none"))
                                                              : script(folder, body));
        auto restore = qScopeGuard([] { PdfTextProcesses::setProgramForTesting({}); });
        PdfTextProcesses reading(ReaderFixture::bytes(ReaderFixture::makePdf(pageTexts(3))), 3, 1);
        Collected collected;
        collect(reading, collected);
        reading.start();
        QTRY_VERIFY(collected.failedAt.has_value());
        QCOMPARE(*collected.failedAt, failedAt);
        QCOMPARE(collected.texts.size(), delivered);
        QVERIFY(collected.inOrder);
        QTest::qWait(50);
        QCOMPARE(collected.texts.size(), delivered); // nothing after the failure
    }

    // A book of a few dozen pages or more has its texts from the helper processes; when they fail,
    // the session reads the pages they did not deliver itself, and every page still has its own
    // text.
    void sessionReadsWithHelpers_data() {
        QTest::addColumn<QByteArray>("body"); // empty: the real helper
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("firstText");
        // Writes "h" for each page of its share of a book of the given length.
        const auto writesH = [](int pages) {
            return QByteArray("cat >/dev/null; p=$1; while [ $p -lt ") + QByteArray::number(pages) +
                   QByteArray(
                       " ]; do printf \"\\\\$(printf %03o $p)\\000\\000\\000\\001\\000\\000\\000h\\000\"; "
                       "p=$((p + $2)); done");
        };
        QTest::newRow("the helper program") << QByteArray() << 60 << QString();
        QTest::newRow("texts of the helper, not of this process") << writesH(60) << 60 << QStringLiteral("h");
        // Read in this process, its texts would wait behind its page images and hit outlines.
        QTest::newRow("a manual of 36 pages") << writesH(36) << 36 << QStringLiteral("h");
        QTest::newRow("a helper that fails half-way")
            << QByteArray(
                   "cat >/dev/null; [ $1 -eq 0 ] && printf '\\000\\000\\000\\000\\001\\000\\000\\000h\\000'; "
                   "exit 1")
            << 60 << QString();
    }
    void sessionReadsWithHelpers() {
        QFETCH(QByteArray, body);
        QFETCH(int, pages);
        QFETCH(QString, firstText);
        if (QThread::idealThreadCount() < 2)
            QSKIP("one processor: the texts are read in this process");
        const QTemporaryDir folder;
        if (!body.isEmpty())
            PdfTextProcesses::setProgramForTesting(script(folder, body));
        auto restore = qScopeGuard([] { PdfTextProcesses::setProgramForTesting({}); });
        const QByteArray pdf = ReaderFixture::makePdf(pageTexts(pages));
        PdfDocumentSession session;
        session.open(ReaderFixture::bytes(pdf));
        QTRY_COMPARE(session.state(), PdfDocumentSession::State::Ready);
        QSignalSpy finished(&session, &PdfDocumentSession::textsFinished);
        session.extractAllText();
        QTRY_COMPARE(finished.count(), 1);
        const QStringList expected = libraryTexts(pdf);
        QCOMPARE(session.pageTexts().size(), expected.size());
        if (!firstText.isEmpty()) {
            QCOMPARE(session.pageTexts(), QStringList(pages, firstText));
            return;
        }
        // A fallback after the first page may keep the helper's first text.
        QCOMPARE(session.pageTexts().mid(1), expected.mid(1));
        QVERIFY(session.pageTexts().at(0) == expected.at(0) ||
                session.pageTexts().at(0) == QStringLiteral("h"));
    }

    // Hits found on a page in view while later pages are still being read are drawn at once, not
    // when the search has gone through the whole book.
    void hitsDrawnAsTheirPageIsRead() {
        const QByteArray pdf = ReaderFixture::makePdf(pageTexts(60));
        if (PdfTextProcesses::countFor(60, std::size_t(pdf.size())) == 0)
            QSKIP("one processor: the texts are read in this process");
        // "les" on every page: page 0 at once, page 1 a second later, the rest much later.
        const QTemporaryDir folder;
        PdfTextProcesses::setProgramForTesting(script(
            folder, "cat >/dev/null; p=$1; while [ $p -lt 60 ]; do "
                    "if [ $p -eq 1 ]; then sleep 1; elif [ $p -gt 1 ]; then sleep 6; fi; "
                    "printf \"\\\\$(printf %03o $p)\\000\\000\\000\\003\\000\\000\\000l\\000e\\000s\\000\"; "
                    "p=$((p + $2)); done"));
        auto restore = qScopeGuard([] { PdfTextProcesses::setProgramForTesting({}); });
        QWidget window;
        window.resize(1400, 600);
        PdfViewerController controller;
        bool loaded = false;
        auto* viewer = new PdfViewer(&controller, {[&] { loaded = true; }, {}, {}}, &window);
        viewer->resize(window.size());
        viewer->setPageLayout(PdfPageView::Layout::Continuous, Qt::Horizontal);
        window.show();
        viewer->loadFromBytes(ReaderFixture::bytes(pdf));
        QTRY_VERIFY(loaded);
        PdfTextSearchResult* result = controller.searchText(QStringLiteral("les"));
        QTRY_VERIFY(viewer->pageView()->hasHitOutlines(0));
        QTRY_VERIFY(!result->hitsOnPage(1).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(viewer->pageView()->hasHitOutlines(1), 2000);
        QVERIFY(!result->isSearchCompleted());
    }
};

TDL_TEST_MAIN(PdfTextProcessesTest)
#include "tst_PdfTextProcesses.moc"
