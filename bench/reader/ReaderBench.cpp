// Measures the reader in one run, side by side with its baseline:
//  1. a real book of several hundred pages with accented text (default: the French Debian
//     reference that the package debian-reference-fr installs; the 36-page English manual of
//     libtasn1-doc serves too: --book /usr/share/doc/libtasn1-doc/libtasn1.pdf --word the,value):
//     time until page 1 is shown, and for each word, time to find every whole-word hit right after
//     opening (no text read yet), against `pdftotext FILE - | grep -o -w -i WORD | wc -l` run
//     just before it, with both hit counts; min/median/max of the ratio over the runs;
//  2. peak resident memory of a process that downloads a 200 MB book from a local backend,
//     stores it in the box store and opens it in the desktop reader until page 1 shows, and the
//     peak of its download alone (when the store starts on the book).
// Usage: bench_reader [--book FILE] [--word WORD[,WORD...]] [--runs N] [--one-process]
//                     [--size-mb N] [--only search|memory]
// --one-process also times each search with every text read in the viewer's own process.
#include "BackendDouble.h"
#include "Components/PdfDocumentSession.h"
#include "Components/PdfPageView.h"
#include "Components/PdfTextProcesses.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Services/BackendFrame.h"
#include "Shared/Reader/ReaderRoute.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"
#include "store/FileSystem.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Sleeps between events instead of spinning, so that the measured threads have the processors.
bool waitFor(const std::function<bool()>& condition, int ms = 120000) {
    // The 20 ms repeating timer makes an event arrive at least every 20 ms. Because of it,
    // WaitForMoreEvents wakes to recheck the condition and the limit even when nothing else
    // happens. The return value is the condition's final value, so a timeout gives false.
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(20);
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return condition();
}

// Finds the line that starts with field and returns its first number. For example, "VmHWM:
// 123456 kB" gives 123456. It returns -1 when the file cannot be opened or no line matches.
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

// Opens a separate session only to learn the page count; it waits until the session leaves
// Loading, whatever state it ends in, using the default two-minute limit.
int pageCountOf(const DocumentBytes::Shared& bytes) {
    PdfDocumentSession session;
    session.open(bytes);
    waitFor([&] { return session.state() != PdfDocumentSession::State::Loading; });
    return session.pageCount();
}

// Seconds and output of a shell pipeline.
std::pair<double, QString> pipeline(const QString& command) {
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    shell.waitForFinished(300000);
    return {timer.nsecsElapsed() / 1e9, QString::fromUtf8(shell.readAllStandardOutput()).trimmed()};
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// Sorts a copy. An even count averages the middle two values: 1.2, 1.4, 1.6 and 2.0 give 1.5. An
// empty input gives all zeros.
Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {};
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// One cold search in a viewer that has just opened the book: seconds until every hit is known,
// and the hits; the first page's time when asked for.
std::pair<double, int> coldSearch(const DocumentBytes::Shared& bytes, const QString& word,
                                  double* firstPageMs, double* firstHitMs) {
    // Each call builds a new window, controller and viewer that are destroyed on return, so every
    // search starts in a viewer that has only just opened the book.
    QWidget window;
    window.resize(1300, 850);
    PdfViewerController controller;
    auto* viewer = new PdfViewer(&controller, {}, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(viewer);
    window.show();
    bool shown = false;
    // shown latches to true on the first image shown for page 0; images of later pages cannot
    // clear it.
    QObject::connect(viewer->pageView(), &PdfPageView::pageImageShown,
                     [&](int page) { shown = shown || page == 0; });
    QElapsedTimer timer;
    timer.start();
    viewer->loadFromBytes(bytes);
    waitFor([&] { return shown; });
    QApplication::processEvents(); // drawn
    if (firstPageMs)
        *firstPageMs = timer.nsecsElapsed() / 1e6;
    // The clock restarts only after page 1 is shown and drawn, so opening time is not counted in
    // the search.
    timer.restart();
    PdfTextSearchResult* cold = controller.searchText(word);
    double firstHit = -1;
    // Notes the time of the first change after which the result holds a hit; it stays -1 if no hit
    // ever appears.
    QObject::connect(cold, &PdfTextSearchResult::changed, [&] {
        if (firstHit < 0 && cold->hasResult())
            firstHit = timer.nsecsElapsed() / 1e6;
    });
    // No limit is passed, so a search that has not completed after 120 s is reported with the time
    // reached so far.
    waitFor([&] { return cold->isSearchCompleted(); });
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (firstHitMs)
        *firstHitMs = firstHit;
    return {seconds, cold->totalInstanceCount()};
}

void searchBench(const QString& book, const QStringList& words, int runs, bool alsoInOneProcess) {
    QFile file(book);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("search: %s not found (apt-get install debian-reference-fr, or --book FILE)\n",
                    qPrintable(book));
        return;
    }
    const QByteArray data = file.readAll();
    // The file's bytes are copied once into the shared document bytes that every search below
    // reuses.
    auto bytes = DocumentBytes::take(std::vector<std::uint8_t>(data.begin(), data.end()));
    double firstPage = 0;
    // This first search is not one of the runs; only its page-1 time is kept.
    const auto warmUp = coldSearch(bytes, words.value(0), &firstPage, nullptr);
    Q_UNUSED(warmUp);
    std::printf("book: %s, %.1f MB; open and show page 1: %.0f ms (target < 500 ms)\n", qPrintable(book),
                data.size() / 1048576.0, firstPage);
    std::printf("helper processes for its texts: %d (processors here: %d)\n",
                PdfTextProcesses::countFor(pageCountOf(bytes), bytes->size()), QThread::idealThreadCount());

    const QString quoted = QStringLiteral("'") + book + QStringLiteral("'");
    for (const QString& word : words) {
        std::printf("search \"%s\", whole words, any case, right after opening (the texts not read yet):\n",
                    qPrintable(word));
        std::vector<double> ratios;
        std::vector<double> oneProcessRatios;
        bool agree = true;
        for (int run = 0; run < runs; ++run) {
            // The baseline pipeline runs right before each reader search of the same run. grep -o
            // -w -i prints one line per whole-word hit in any case, and wc -l turns those lines
            // into the hit count.
            const auto baseline =
                pipeline(QStringLiteral("pdftotext %1 - | grep -o -w -i %2 | wc -l").arg(quoted, word));
            double firstHit = -1;
            const auto reader = coldSearch(bytes, word, nullptr, &firstHit);
            const int baselineHits = baseline.second.toInt();
            // agree stays true only if the counts match in every run of this word.
            agree = agree && baselineHits == reader.second;
            // A ratio above 1 means the reader took longer: 0.90 s against 0.60 s gives 1.50 x.
            ratios.push_back(reader.first / baseline.first);
            std::printf(
                "  run %d: reader %.3f s (%d hits, first at %.0f ms) | pdftotext | grep -o -w -i %.3f s "
                "(%d hits) -> %.2f x",
                run + 1, reader.first, reader.second, firstHit, baseline.first, baselineHits,
                reader.first / baseline.first);
            if (alsoInOneProcess) {
                // A helper program path that does not exist makes the texts be read in this
                // process, as the --one-process option describes; the empty value set afterwards
                // applies before the next run.
                PdfTextProcesses::setProgramForTesting(QStringLiteral("/nonexistent/reader-texts"));
                const auto single = coldSearch(bytes, word, nullptr, nullptr);
                PdfTextProcesses::setProgramForTesting({});
                oneProcessRatios.push_back(single.first / baseline.first);
                std::printf(" | all in one process %.3f s -> %.2f x", single.first,
                            single.first / baseline.first);
            }
            std::printf("\n");
        }
        // The ratios of this word's runs only; each word gets its own spread.
        const Spread r = spread(ratios);
        std::printf("  ratio min/median/max %.2f / %.2f / %.2f (target <= 1.5); hit counts %s\n", r.min,
                    r.median, r.max, agree ? "agree" : "differ");
        if (!agree) {
            // pdftotext drops the text drawn outside the page; the reader's texts keep it.
            const auto unclipped = pipeline(
                QStringLiteral("pdftotext -x 0 -y 0 -W 100000 -H 100000 %1 - | grep -o -w -i %2 | wc -l")
                    .arg(quoted, word));
            std::printf("  pdftotext without clipping the text to the page: %s hits\n",
                        qPrintable(unclipped.second));
        }
        if (alsoInOneProcess) {
            const Spread o = spread(oneProcessRatios);
            std::printf("  all in one process: ratio min/median/max %.2f / %.2f / %.2f\n", o.min, o.median,
                        o.max);
        }
    }
}

// A PDF of about the given size: pages of noise images, which do not compress.
QByteArray bigPdf(int megabytes) {
    // The size is checked before each page, so the last page can carry the data past the target.
    // Each page draws a 1400 x 1900 random image scaled into 1200 x 1650, plus one line of
    // accented text.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    QPainter painter(&writer);
    QImage noise(1400, 1900, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    int page = 0;
    while (data.size() < qint64(megabytes) * 1024 * 1024) {
        if (page++ > 0)
            writer.newPage();
        for (int y = 0; y < noise.height(); ++y) {
            // fillRange writes one random 32-bit value per pixel of the row; Format_RGB32 ignores
            // the top byte.
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            random->fillRange(line, noise.width());
        }
        painter.drawImage(QRect(0, 0, 1200, 1650), noise);
        painter.drawText(QRect(50, 1700, 1000, 100), QStringLiteral("Page %1 — l'élève lit.").arg(page));
    }
    // The painter is ended before the bytes are returned, so the PDF writer finishes its output
    // into the buffer first.
    painter.end();
    return data;
}

// The store's files as the platform's, noting the peak memory when the book's bytes are first
// written to the bookshelf box: the end of the download.
class PeakAtStore : public vorn::FileSystem {
public:
    // Stays -1 until the first write to a wrapped bookshelf file; it then holds the process's peak
    // resident kB at that moment and is never updated again.
    long peakKb = -1;

    // Only paths that end in the 23 characters "/bookshelfdatabase.vorn" are wrapped; every other
    // path gets the platform's file unchanged.
    std::unique_ptr<vorn::File> open(const std::string& path, OpenMode mode) override {
        auto file = m_inner->open(path, mode);
        if (path.size() < 23 || path.compare(path.size() - 23, 23, "/bookshelfdatabase.vorn") != 0)
            return file;
        return std::make_unique<NotingFile>(std::move(file), peakKb);
    }
    bool exists(const std::string& path) override { return m_inner->exists(path); }
    void rename(const std::string& from, const std::string& to) override { m_inner->rename(from, to); }
    void remove(const std::string& path) override { m_inner->remove(path); }
    void createDirectories(const std::string& path) override { m_inner->createDirectories(path); }
    void syncDirectory(const std::string& path) override { m_inner->syncDirectory(path); }
    // When the file is a wrapper, the platform's own file inside it is passed on instead of the
    // wrapper itself.
    bool isSameFile(vorn::File& file, const std::string& path) override {
        auto* noting = dynamic_cast<NotingFile*>(&file);
        return m_inner->isSameFile(noting ? *noting->inner : file, path);
    }
    char separator() const override { return m_inner->separator(); }

private:
    struct NotingFile : vorn::File {
        NotingFile(std::unique_ptr<vorn::File> file, long& peak) : inner(std::move(file)), peakKb(peak) {}
        std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override {
            return inner->readAt(offset, buffer, count);
        }
        // Every wrapper shares the one peakKb, so only the very first write through any of them
        // reads VmHWM.
        void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) override {
            if (peakKb < 0)
                peakKb = statusKb("VmHWM:");
            inner->writeAt(offset, bytes, count);
        }
        void truncate(std::uint64_t length) override { inner->truncate(length); }
        std::uint64_t length() override { return inner->length(); }
        void sync() override { inner->sync(); }
        void lockExclusive() override { inner->lockExclusive(); }
        void close() override { inner->close(); }
        std::optional<vorn::FileStamp> stamp() override { return inner->stamp(); }
        std::unique_ptr<vorn::File> inner;
        // A reference to the PeakAtStore's field, so that file system must outlive every file it
        // wrapped.
        long& peakKb;
    };
    // Every operation except the noting is passed on to the platform's file system.
    std::shared_ptr<vorn::FileSystem> m_inner = vorn::FileSystem::platform();
};

// The child: downloads, stores and opens the book through the real road; prints its memory.
int memoryChild(const QString& api, const QString& link) {
    // Runs in a process of its own, started by memoryBench, so the peak figures cover only this
    // download and opening.
    TestEnvironment::prepare();
    int argc = 1;
    char name[] = "bench_reader";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    BackendFrame::setApiRoot(QUrl(api));
    SecretStore::setShared(std::make_shared<MemorySecretStore>());
    // Stores the backend double's demo identity and credential before the opening, so the download
    // runs with that account.
    CustomSharedPreference preference;
    QCoro::waitFor(
        preference.setSPValue(CustomSharedPreference::identityKey, BackendDouble::demoAccount().identity));
    QCoro::waitFor(preference.setSPValue(CustomSharedPreference::credentialKey,
                                         BackendDouble::demoAccount().credential));
    registerStoredRecordAdapters();
    QTemporaryDir store;
    auto files = std::make_shared<PeakAtStore>();
    // The wrapping file system is set before init, so the store's files are opened through it from
    // the start.
    vorn::Vorn().setFileSystem(files);
    vorn::Vorn().init(store.path().toStdString());
    QWidget window;
    window.resize(1300, 850);
    Providers providers;
    providers.attach(&window);
    auto* layout = new QVBoxLayout(&window);
    PDFViewerDesktopScreen* reader = nullptr;
    window.show();
    QApplication::processEvents();
    // Resident memory with the window shown and nothing downloaded yet; the growth figures are
    // measured against it.
    const long baseline = statusKb("VmRSS:");
    BookOpening book;
    book.bookId = QStringLiteral("9001");
    book.title = QStringLiteral("A large book");
    book.fileLink = link;
    QElapsedTimer timer;
    timer.start();
    // Waits in a nested loop until the opening finishes. Only an OpenReader outcome creates a
    // reader, so any other outcome ends with page 1 not shown and exit code 1.
    const OpeningOutcome outcome = QCoro::waitFor(providers.get<HomeProvider>()->routToPdf(book));
    if (outcome.kind == OpeningOutcome::Kind::OpenReader) {
        reader = new PDFViewerDesktopScreen(outcome.url, outcome.bytes);
        layout->addWidget(reader);
    }
    bool shown = false;
    if (reader) {
        QObject::connect(reader->pdfViewerKey->pageView(), &PdfPageView::pageImageShown,
                         [&](int page) { shown = shown || page == 0; });
        waitFor([&] { return shown; });
    }
    std::printf("child: stored %zu book(s), page 1 %s after %.1f s\n",
                providers.get<HomeProvider>()->storedBooks.size(), shown ? "shown" : "NOT shown",
                timer.nsecsElapsed() / 1e9);
    // The parent parses this exact line; download_peak_kb stays -1 if the bookshelf file was never
    // written.
    std::printf("baseline_kb=%ld peak_kb=%ld download_peak_kb=%ld\n", baseline, statusKb("VmHWM:"),
                files->peakKb);
    return shown ? 0 : 1;
}

// Builds the book in this process and serves it from a local backend. The measuring happens in a
// child, so this process's copy of the book is not counted in the child's figures.
void memoryBench(int megabytes, const QString& self) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray pdf = bigPdf(megabytes);
    std::printf("large book: %.1f MB drawn in %.1f s\n", pdf.size() / 1048576.0, timer.nsecsElapsed() / 1e9);
    BackendDouble backend;
    // Every media request gets the same PDF bytes, whatever path was asked for.
    backend.mediaProvider = [&pdf](const QString&, QByteArray* type) {
        *type = "application/pdf";
        return pdf;
    };
    if (!backend.start()) {
        std::printf("memory: the local backend cannot listen\n");
        return;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same program with --memory-child and two values, which main sends to memoryChild
    // because argc is then exactly 4.
    child.start(self, {QStringLiteral("--memory-child"), backend.apiRoot().toString(),
                       backend.origin().toString() + QStringLiteral("/files/original/large-9001.pdf")});
    // Allows the child up to 600 s to download, store and show page 1.
    waitFor([&] { return child.state() == QProcess::NotRunning; }, 600000);
    const QString output = QString::fromUtf8(child.readAll());
    std::printf("%s", qPrintable(output));
    // The -? lets the download peak match when it was left at -1.
    const auto match =
        QRegularExpression(QStringLiteral("baseline_kb=(\\d+) peak_kb=(\\d+) download_peak_kb=(-?\\d+)"))
            .match(output);
    if (match.hasMatch()) {
        // All figures are in kB and are divided by the book's size in kB: a 204800 kB book with a
        // peak of 512000 kB gives 2.50 x.
        const double book = pdf.size() / 1024.0;
        const double baseline = match.captured(1).toDouble();
        const double peak = match.captured(2).toDouble();
        const double downloadPeak = match.captured(3).toDouble();
        std::printf("peak resident memory: %.0f MB (%.0f MB before the opening) = %.2f x the book; "
                    "growth %.2f x the book (target <= 3)\n",
                    peak / 1024, baseline / 1024, peak / book, (peak - baseline) / book);
        std::printf("peak of the download, before the book is stored: %.0f MB; growth %.2f x the book (the "
                    "book's own bytes: 1)\n",
                    downloadPeak / 1024, (downloadPeak - baseline) / book);
    }
}
} // namespace

int main(int argc, char** argv) {
    // Checked before TestEnvironment::prepare and before this QApplication is created, because
    // memoryChild prepares the environment and makes its own application.
    if (argc == 4 && qstrcmp(argv[1], "--memory-child") == 0)
        return memoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestEnvironment::prepare();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption bookOption(QStringLiteral("book"), QStringLiteral("A PDF book."),
                                  QStringLiteral("file"),
                                  QStringLiteral("/usr/share/debian-reference/debian-reference.fr.pdf"));
    QCommandLineOption wordOption(QStringLiteral("word"),
                                  QStringLiteral("The words to search, with commas between."),
                                  QStringLiteral("words"), QStringLiteral("système,les"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Searches of each word."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption oneProcessOption(
        QStringLiteral("one-process"),
        QStringLiteral("Also time the search with the texts read in this process."));
    QCommandLineOption sizeOption(QStringLiteral("size-mb"), QStringLiteral("Size of the large book."),
                                  QStringLiteral("MB"), QStringLiteral("200"));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("search or memory."),
                                  QStringLiteral("part"));
    parser.addOptions({bookOption, wordOption, runsOption, oneProcessOption, sizeOption, onlyOption});
    parser.addHelpOption();
    parser.process(application);
    const QString only = parser.value(onlyOption);
    // An empty --only runs both parts; any value other than search or memory runs neither.
    if (only.isEmpty() || only == QLatin1String("search"))
        searchBench(parser.value(bookOption),
                    parser.value(wordOption).split(QLatin1Char(','), Qt::SkipEmptyParts),
                    std::max(1, parser.value(runsOption).toInt()), parser.isSet(oneProcessOption));
    if (only.isEmpty() || only == QLatin1String("memory"))
        memoryBench(parser.value(sizeOption).toInt(), QCoreApplication::applicationFilePath());
    return 0;
}
