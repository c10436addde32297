// Uses the reader as a reader would, in the real frame against the sample backend, and writes a
// screenshot of the whole screen after each step: a book opened from the shell as its book page
// opens it, a search, page turns, layouts, bookmarks, read-aloud, the dark theme, the same book
// opened again without a network, an article that is not a PDF, the compact reader and the
// reading-mode sample. Run it on an X server (scripts/reader-walkthrough starts Xvfb).
// Usage: tdl_reader_walkthrough <output folder>
#include "AppMain.h"
#include "BackendDouble.h"
#include "Components/GlyphButton.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "MyApp.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "SampleMedia.h"
#include "Services/BackendFrame.h"
#include "Shared/Navigator.h"
#include "Shared/Reader/ReaderRoute.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {
QString g_out;
int g_written = 0;

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& condition, int ms = 8000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The whole screen, dialogs included, as the X server shows it.
void shoot(const QString& name) {
    settle(350);
    const QString path = QDir(g_out).filePath(QStringLiteral("reader-") + name + QStringLiteral(".png"));
    if (QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), path}) == 0) {
        ++g_written;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
}

void click(QWidget* widget) {
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton);
    settle(150);
}

QWidget* topDialog(const QString& objectName) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == objectName)
            return top;
    return nullptr;
}

BookOpening sampleBook(const BackendDouble& backend, const SampleItem& item) {
    const QString origin = backend.origin().toString();
    BookOpening book;
    book.author = item.creator;
    book.bookId = QString::number(item.id);
    book.size = QString::number(item.fileSize / 1048576.0, 'f', 1);
    book.subject = item.subject;
    book.title = item.title;
    book.description = item.description;
    book.publicationType = item.type;
    book.thumbnail = origin + SampleCatalogue::coverPath(item.id);
    book.totalPages = QString::number(item.pages);
    book.fileLink = origin + SampleCatalogue::pdfPath(item.id);
    return book;
}
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication application(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_out);
#ifdef TDL_BUNDLE_DATA_DIR
    if (QFileInfo::exists(QStringLiteral(TDL_BUNDLE_DATA_DIR "/assets")))
        AppPaths::setDataDirForTesting(QStringLiteral(TDL_BUNDLE_DATA_DIR));
#endif
    BackendDouble backend;
    SampleMedia media(backend.catalogue);
    backend.mediaProvider = [&media](const QString& path, QByteArray* type) {
        return media.file(path, type);
    };
    if (!backend.start()) {
        std::fprintf(stderr, "the sample backend cannot listen\n");
        return 1;
    }
    BackendFrame::setApiRoot(backend.apiRoot());
    ShellFixture::clearPreferences();
    const BackendDouble::User& demo = BackendDouble::demoAccount();
    ShellFixture::store(QStringLiteral("userIdentity"), demo.identity);
    ShellFixture::store(QStringLiteral("userCredential"), demo.credential);
    ShellFixture::store(QStringLiteral("userID"), QString::number(demo.id));
    ShellFixture::startOnline(true);

    QWidget window;
    window.resize(1400, 900);
    MyApp* app = AppMain::main(&window);
    window.show();
    Navigator* root = app->themeApp()->rootNavigator();
    waitFor(
        [&] { return ShellFixture::topName(root) == QLatin1String("VerticalNavigationBarScreenDesktop"); });
    settle(500);
    QWidget* shell = root->currentPage();
    HomeProvider* home = app->providers()->get<HomeProvider>();

    // The book page's Download action.
    const SampleItem& anatomy = *backend.catalogue.find(101);
    QCoro::waitFor(ReaderRoute::open(shell, sampleBook(backend, anatomy), true));
    auto* reader = qobject_cast<PDFViewerDesktopScreen*>(root->currentPage());
    if (!reader) {
        std::fprintf(stderr, "the reader did not open\n");
        return 1;
    }
    waitFor([&] { return !reader->pageTexts.isEmpty(); });
    shoot(QStringLiteral("01-opened"));

    click(reader->searchButton());
    reader->findField()->insert(QStringLiteral("élèves")); // typed: key events carry no accents here
    QTest::keyClick(reader->findField(), Qt::Key_Return);
    waitFor([&] { return reader->isSearchResultShown; });
    click(reader->downButton()); // the next hit
    shoot(QStringLiteral("02-search"));
    click(reader->searchButton()); // leaves find mode

    click(reader->downButton());
    click(reader->downButton());
    click(reader->downButton());
    shoot(QStringLiteral("03-page-turned"));

    click(reader->settingsButton());
    shoot(QStringLiteral("04-display-settings"));
    if (QWidget* d = topDialog(QStringLiteral("dialog:Display Settings")))
        click(d->findChild<QWidget*>(QStringLiteral("radio:Continuous Page")));
    click(reader->settingsButton());
    shoot(QStringLiteral("05-display-settings-continuous"));
    if (QWidget* d = topDialog(QStringLiteral("dialog:Display Settings")))
        click(d->findChild<QWidget*>(QStringLiteral("radio:Vertical Scrolling")));
    shoot(QStringLiteral("06-continuous-vertical"));

    click(reader->bookmarksButton());
    shoot(QStringLiteral("07-bookmarks"));
    if (QWidget* close = reader->findChild<QWidget*>(QStringLiteral("closeBookmarks")))
        click(close);

    click(reader->readAloudButton());
    shoot(QStringLiteral("08-read-aloud-dialog"));
    if (QWidget* d = topDialog(QStringLiteral("dialog:Text-to-Speech")))
        click(d->findChild<QWidget*>(QStringLiteral("tile:Current Page")));
    settle(800);
    shoot(QStringLiteral("09-read-aloud"));
    if (QWidget* error = topDialog(QStringLiteral("dialog:TTS Error"))) {
        std::printf("the speech engine reported an error (see the picture)\n");
        click(error->findChild<QWidget*>(QStringLiteral("button:OK")));
    } else if (reader->isSpeaking) {
        click(reader->readAloudButton()); // stop
    }
    shoot(QStringLiteral("10-read-aloud-stopped"));

    click(reader->findChild<QWidget*>(QStringLiteral("themeImage")));
    shoot(QStringLiteral("11-dark"));
    click(reader->findChild<QWidget*>(QStringLiteral("back")));

    // Without a network the same book opens from its stored bytes.
    ShellFixture::setOnline(false);
    settle(500);
    shoot(QStringLiteral("12-offline-shell"));
    QCoro::waitFor(home->fetchDataBaseItems());
    DocumentBytes::Shared stored;
    for (const auto& book : home->storedBooks)
        if (book->id == "101")
            stored = DocumentBytes::of(book);
    BookOpening storedBook = sampleBook(backend, anatomy);
    storedBook.offlineFilePath = stored;
    QCoro::waitFor(ReaderRoute::open(root->currentPage(), std::move(storedBook), true));
    waitFor([&] {
        auto* offline = qobject_cast<PDFViewerDesktopScreen*>(root->currentPage());
        return offline && !offline->pageTexts.isEmpty();
    });
    shoot(QStringLiteral("13-offline-reader"));
    click(root->currentPage()->findChild<QWidget*>(QStringLiteral("back")));
    ShellFixture::setOnline(true);
    settle(500);

    // An article whose server sends a web page instead of the PDF: nothing is stored, and the reader
    // opened on the lookup's address closes with its load-failure dialog.
    QCoro::waitFor(
        ReaderRoute::open(root->currentPage(), sampleBook(backend, *backend.catalogue.find(110)), true));
    waitFor([] { return topDialog(QStringLiteral("dialog:Unable to open the document")) != nullptr; });
    shoot(QStringLiteral("14-not-a-pdf"));
    if (QWidget* d = topDialog(QStringLiteral("dialog:Unable to open the document")))
        click(d->findChild<QWidget*>(QStringLiteral("button:OK")));

    // The compact reader (cards of the compact layout) and the reading-mode sample.
    QCoro::waitFor(
        ReaderRoute::open(root->currentPage(), sampleBook(backend, *backend.catalogue.find(104)), false));
    settle(800);
    shoot(QStringLiteral("15-compact-reader"));
    click(root->currentPage()->findChild<QWidget*>(QStringLiteral("back")));
    root->pushNamed(QStringLiteral("verticalReadingModeDesktop"));
    shoot(QStringLiteral("16-reading-mode-desktop"));
    return g_written == 16 ? 0 : 1;
}
