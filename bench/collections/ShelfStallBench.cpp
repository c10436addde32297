// How long the UI thread stops while the box store works on a large offline bookshelf, through the
// home state's store operations, against the same file work waited for on the UI thread:
//  (a) a book of 200 MB is stored (addSingleItemDatabase),
//  (b) a shelf of 200 books (2 GB) is opened with its check file removed, so that every byte is
//      read for its CRC (fetchDataBaseItems),
//  (c) 61 books of that shelf are deleted one after the other (deleteBookFromVorn); the 61st
//      starts a compaction of the shelf.
// For each, the longest gap between two runs of a 1 ms timer on the UI thread's event loop, and
// the total time, min/median/max of the runs; the waited-for figures are the blocking forms of the
// same operations, the way the store worked before its file work left the UI thread.
// Usage: bench_shelf_stalls [--quick] [--runs N] [--dir <folder>] [--books N] [--megabytes M]
//                           [--book-megabytes M] [--only abc]
// Run it pinned as well: taskset -c 0,1 bench_shelf_stalls; taskset -c 0-3 bench_shelf_stalls.
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "StallProbe.h"
#include "store/CheckFile.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kShelf = "bookshelfDatabase";

struct Sample {
    double stallMs = 0;
    double totalMs = 0;
};

// Runs an operation of the home state on the event loop, with the probe on, to its end.
Sample measureAwaited(const std::function<QCoro::Task<>()>& operation) {
    StallProbe probe;
    QEventLoop loop;
    bool done = false;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    auto runner = [&]() -> QCoro::Task<> {
        QCoro::Task<> work = operation();
        co_await std::move(work);
        done = true;
        loop.quit();
    };
    runner();
    if (!done)
        loop.exec();
    Sample sample;
    sample.totalMs = clock.nsecsElapsed() / 1e6;
    sample.stallMs = probe.stop();
    return sample;
}

// Runs the same work with the store's blocking forms, on the UI thread: the probe cannot run
// meanwhile, so the stall is the whole of it.
Sample measureWaited(const std::function<void()>& operation) {
    StallProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    operation();
    Sample sample;
    sample.totalMs = clock.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    sample.stallMs = probe.stop();
    return sample;
}

std::vector<std::uint8_t> document(std::size_t bytes, std::uint32_t seed) {
    std::vector<std::uint8_t> data(bytes);
    std::uint32_t x = 2463534242u ^ seed;
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::memcpy(data.data() + i, &x, 4);
    }
    return data;
}

std::shared_ptr<BookInfo> bookRecord(int i, std::vector<std::uint8_t> bytes) {
    auto book = std::make_shared<BookInfo>();
    book->id = std::to_string(1000 + i);
    book->title = "Stored book number " + std::to_string(i) + " of the offline bookshelf";
    book->author = "Author " + std::to_string(i % 37);
    book->thumbnail = "assets/images/article.png";
    book->description = "A description of book " + std::to_string(i) + ".";
    book->size = std::to_string(bytes.size() >> 20) + ".0";
    book->totalPages = std::to_string(100 + i);
    book->link = "https://library.example/files/original/book-" + std::to_string(i) + ".pdf";
    book->subject = "Subject " + std::to_string(i % 11);
    book->publicationType = i % 3 == 0 ? "article" : "book";
    bytes[0] = static_cast<std::uint8_t>(i);
    book->fileBytes = std::move(bytes);
    return book;
}

// Stores the books of these numbers, ten to a write (the shelf is made, not measured).
void storeBooks(const std::vector<int>& numbers, std::size_t bytes) {
    auto box = vorn::Vorn().openBox<BookInfo>(kShelf);
    const std::vector<std::uint8_t> content = document(bytes, 7);
    for (std::size_t from = 0; from < numbers.size(); from += 10) {
        std::vector<std::pair<vorn::Key, std::shared_ptr<const BookInfo>>> batch;
        for (std::size_t i = from; i < std::min(numbers.size(), from + 10); ++i)
            batch.emplace_back(vorn::Key(box->keystore().autoIncrement()), bookRecord(numbers[i], content));
        box->putAll(std::move(batch));
    }
    box->close();
}

// The blocking forms of the home state's operations, as the store was used before.
void storeWaited(std::shared_ptr<const BookInfo> book) {
    auto box = vorn::Vorn().openBox<BookInfo>(kShelf);
    bool held = false;
    for (const auto& record : box->values())
        held = held || record->id == book->id;
    if (!held)
        box->add(std::move(book));
    box->close();
    box = vorn::Vorn().openBox<BookInfo>(kShelf);
    const auto books = box->values().toList();
    box->close();
}

std::size_t reloadWaited() {
    auto box = vorn::Vorn().openBox<BookInfo>(kShelf);
    const auto books = box->values().toList();
    box->close();
    return books.size();
}

void deleteWaited(const std::string& id) {
    auto box = vorn::Vorn().openBox<BookInfo>(kShelf);
    const auto keys = box->keys();
    std::vector<vorn::Key> doomed;
    std::size_t position = 0;
    for (const auto& record : box->values()) {
        if (record->id == id)
            doomed.push_back(keys[position]);
        ++position;
    }
    box->deleteAll(doomed);
    box->close();
}

std::string shelfPath(const std::string& dir) {
    return dir + "/bookshelfdatabase.vorn";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<Sample>& awaited, const std::vector<Sample>& waited) {
    const auto column = [](const std::vector<Sample>& samples, bool stall) {
        std::vector<double> v;
        for (const auto& s : samples)
            v.push_back(stall ? s.stallMs : s.totalMs);
        return v;
    };
    const auto line = [](const char* label, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("    %-34s %9.1f %9.1f %9.1f\n", label, v.front(), median(v), v.back());
    };
    std::printf("%s (%zu runs)                  min    median       max  (ms)\n", what, awaited.size());
    line("longest UI stall, off the UI thread", column(awaited, true));
    line("total, off the UI thread", column(awaited, false));
    line("total, waited for on the UI thread", column(waited, false));
    const double ratio = median(column(awaited, false)) / median(column(waited, false));
    const double stall = median(column(awaited, true));
    std::printf("    median stall %.1f ms (target <= 50); total ratio %.2f (target <= 1.10)\n", stall, ratio);
    std::fflush(stdout);
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    int runs = 5;
    int books = 200;
    std::size_t megabytes = 10;
    std::size_t bookMegabytes = 200;
    std::string only = "abc";
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const auto next = [&] { return i + 1 < argc ? argv[++i] : ""; };
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(next());
        else if (std::strcmp(argv[i], "--dir") == 0)
            dir = next();
        else if (std::strcmp(argv[i], "--books") == 0)
            books = std::atoi(next());
        else if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::strtoul(next(), nullptr, 10);
        else if (std::strcmp(argv[i], "--book-megabytes") == 0)
            bookMegabytes = std::strtoul(next(), nullptr, 10);
        else if (std::strcmp(argv[i], "--only") == 0)
            only = next();
    }
    if (quick) {
        runs = 2;
        books = 70;
        megabytes = 1;
        bookMegabytes = 8;
    }
    constexpr int kDeletions = 61;
    if (books < kDeletions + 1 || runs < 1) {
        std::fprintf(stderr, "needs more than %d books and a run\n", kDeletions);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLoggingCategory::setFilterRules(QStringLiteral("tdl.*=false"));
    QApplication app(argc, argv);
    char tmpl[] = "/tmp/bench_shelf_stalls_XXXXXX";
    const bool ownDir = dir.empty();
    if (ownDir)
        dir = ::mkdtemp(tmpl);
    registerStoredRecordAdapters();
    vorn::Vorn().setDebugLog({});
    vorn::Vorn().init(dir);
    const auto removeFiles = [&dir] {
        for (const char* ext : {".vorn", ".vornc", ".lock", ".vorn.checked", ".vorn.damaged"})
            ::unlink((dir + "/bookshelfdatabase" + ext).c_str());
    };
    removeFiles();
    std::printf("offline bookshelf of %d books of %zu MB (%zu MB) in %s; load average %s; %ld processors\n",
                books, megabytes, books * megabytes, dir.c_str(), loadAverage().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<int> all(static_cast<std::size_t>(books));
    for (int i = 0; i < books; ++i)
        all[static_cast<std::size_t>(i)] = i;
    storeBooks(all, megabytes << 20);

    Providers providers;
    HomeProvider* home = providers.get<HomeProvider>();
    bool ok = true;

    if (only.find('b') != std::string::npos) {
        std::vector<Sample> awaited, waited;
        const std::string checkFile = vorn::CheckFile::pathFor(shelfPath(dir));
        for (int r = 0; r < 2 * runs; ++r) {
            ::unlink(checkFile.c_str());
            // Alternated, so that neither finds the file more often in the page cache.
            if ((r % 2 == 0) == (r / 2 % 2 == 0)) {
                awaited.push_back(measureAwaited([home] { return home->fetchDataBaseItems(); }));
                ok = ok && int(home->storedBooks.size()) == books;
            } else {
                waited.push_back(measureWaited([&] { ok = ok && int(reloadWaited()) == books; }));
            }
        }
        report("(b) open the shelf without its check file", awaited, waited);
    }

    if (only.find('c') != std::string::npos) {
        std::vector<Sample> awaited, waited;
        std::vector<int> deleted;
        for (int i = 0; i < kDeletions; ++i)
            deleted.push_back(i);
        for (int r = 0; r < 2 * runs; ++r) {
            const bool offThread = (r % 2 == 0) == (r / 2 % 2 == 0);
            if (offThread) {
                awaited.push_back(measureAwaited([home, &deleted]() -> QCoro::Task<> {
                    for (const int i : deleted)
                        co_await home->deleteBookFromVorn(QString::number(1000 + i));
                }));
            } else {
                waited.push_back(measureWaited([&] {
                    for (const int i : deleted)
                        deleteWaited(std::to_string(1000 + i));
                }));
            }
            // The 61st deletion compacted the shelf: no obsolete frame is left.
            auto box = vorn::Vorn().openBox<BookInfo>(kShelf);
            ok = ok && box->keystore().deletedEntries() == 0 && int(box->length()) == books - kDeletions;
            box->close();
            storeBooks(deleted, megabytes << 20);
        }
        report("(c) 61 deletions, the last compacting", awaited, waited);
    }

    if (only.find('a') != std::string::npos) {
        std::vector<Sample> awaited, waited;
        const std::vector<std::uint8_t> content = document(bookMegabytes << 20, 11);
        for (int r = 0; r < 2 * runs; ++r) {
            const bool offThread = (r % 2 == 0) == (r / 2 % 2 == 0);
            std::shared_ptr<const BookInfo> book = bookRecord(5000 + r, content);
            if (offThread)
                awaited.push_back(
                    measureAwaited([home, &book] { return home->addSingleItemDatabase(std::move(book)); }));
            else
                waited.push_back(measureWaited([&] { storeWaited(std::move(book)); }));
            deleteWaited(std::to_string(1000 + 5000 + r));
        }
        report("(a) store a book of the given size", awaited, waited);
    }

    vorn::Vorn().closeAll();
    removeFiles();
    if (ownDir)
        ::rmdir(dir.c_str());
    if (!ok)
        std::fprintf(stderr, "WRONG RESULT\n");
    return ok ? 0 : 1;
}
