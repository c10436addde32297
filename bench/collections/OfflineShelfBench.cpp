// The offline bookshelf with many large stored books, in one run:
//  1. reloading the stored books (open the box, list its records, close it) against reading the
//     same records' metadata from a SQLite table, and both again with the offline bookshelf's
//     grid built from the result;
//  2. the time the UI thread takes to show the grid after a reload: from the home state's notice
//     until every card in view is built and drawn;
//  3. the peak resident memory of these phases (the documents must stay in the box file);
//  4. the bytes read to open one book from the shelf (its document only).
// Usage: bench_offline_shelf [--quick] [--dir <folder>] [--books N] [--megabytes M]
// BENCH_LOCAL_COVERS=1 gives every book the placeholder cover, so that the grid loads no image.
#include "Components/LazyGrid.h"
#include "Desktop/Collections/VornBookshelfDesktopScreen.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A line of /proc/self/status or /proc/self/io as a number ("VmHWM:", "rchar:").
long long procValue(const char* file, const char* key) {
    std::ifstream in(file);
    std::string name;
    long long value = -1;
    while (in >> name) {
        if (name == key) {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

// Starts the peak-memory count afresh (Linux keeps it in VmHWM).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The processor time of this thread.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One turn of the event loop. The widgets deleted later are deleted too, as the application's own
// loop does: a loop driven from here, outside exec(), would otherwise keep every retired card.
void turn() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs a task to its end on this thread's event loop.
template <class T> void run(QCoro::Task<T> task) {
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    runner();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::shared_ptr<BookInfo> metadata(int i) {
    auto book = std::make_shared<BookInfo>();
    book->id = std::to_string(1000 + i);
    book->title = "Stored book number " + std::to_string(i) + " of the offline bookshelf";
    book->author = "Author " + std::to_string(i % 37);
    book->thumbnail = std::getenv("BENCH_LOCAL_COVERS")
                          ? "assets/images/article.png"
                          : "https://library.example/files/large/cover-" + std::to_string(i) + ".jpg";
    book->description = "<p>A description of book " + std::to_string(i) +
                        " as the catalogue gives it, with a few sentences of text to clean.</p>";
    book->size = "10.0";
    book->totalPages = std::to_string(100 + i);
    book->link = "https://library.example/files/original/book-" + std::to_string(i) + ".pdf";
    book->subject = "Subject " + std::to_string(i % 11);
    book->location = "https://library.example/access/" + std::to_string(i);
    book->publicationType = i % 3 == 0 ? "article" : "book";
    return book;
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

const char* const kColumns = "id, title, author, thumbnail, description, size, totalPages, link, subject, "
                             "sampleLink, slot10, location, publicationType";

void createSqlite(const std::string& path, int books) {
    for (const char* ext : {"", "-wal", "-shm"})
        ::unlink((path + ext).c_str());
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(
              db,
              "CREATE TABLE books (id TEXT PRIMARY KEY, title TEXT, author TEXT, thumbnail TEXT, "
              "description TEXT, size TEXT, totalPages TEXT, link TEXT, subject TEXT, sampleLink TEXT, "
              "slot10 TEXT, location TEXT, publicationType TEXT); BEGIN;",
              nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    check(
        sqlite3_prepare_v2(db, "INSERT INTO books VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr),
        db);
    for (int i = 0; i < books; ++i) {
        const auto b = metadata(i);
        const std::string* fields[] = {
            &b->id,     &b->title,      &b->author,         &b->thumbnail, &b->description,
            &b->size,   &b->totalPages, &b->link,           &b->subject,   &b->sampleLink,
            &b->slot10, &b->location,   &b->publicationType};
        for (int c = 0; c < 13; ++c)
            sqlite3_bind_text(insert, c + 1, fields[c]->c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The metadata of every book, as the shelf lists them.
std::vector<std::shared_ptr<const BookInfo>> readSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* select = nullptr;
    const std::string sql = std::string("SELECT ") + kColumns + " FROM books ORDER BY rowid";
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), db);
    std::vector<std::shared_ptr<const BookInfo>> books;
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto b = std::make_shared<BookInfo>();
        std::string* fields[] = {
            &b->id,     &b->title,      &b->author,         &b->thumbnail, &b->description,
            &b->size,   &b->totalPages, &b->link,           &b->subject,   &b->sampleLink,
            &b->slot10, &b->location,   &b->publicationType};
        for (int c = 0; c < 13; ++c)
            if (const auto* text = sqlite3_column_text(select, c))
                fields[c]->assign(reinterpret_cast<const char*>(text));
        books.push_back(std::move(b));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return books;
}

// The files of the boxes that the bookshelf uses.
void removeBoxes(const std::string& dir) {
    for (const char* box : {"/bookshelfdatabase", "/tamsel_summaries"})
        for (const char* ext : {".vorn", ".vornc", ".lock", ".vorn.checked"})
            ::unlink((dir + box + ext).c_str());
}

void fillBox(int books, std::size_t documentBytes) {
    auto box = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
    std::vector<std::uint8_t> document(documentBytes);
    std::uint32_t x = 2463534242u;
    for (auto& b : document) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    for (int i = 0; i < books; ++i) {
        auto book = metadata(i);
        document[0] = static_cast<std::uint8_t>(i);
        book->fileBytes = document; // one document in memory at a time
        box->add(std::move(book));
    }
    box->close();
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string dir;
    int books = 200;
    std::size_t megabytes = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            dir = argv[++i];
        else if (std::strcmp(argv[i], "--books") == 0 && i + 1 < argc)
            books = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc)
            megabytes = std::strtoul(argv[++i], nullptr, 10);
    }
    if (quick) {
        books = 20;
        megabytes = 1;
    }
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLoggingCategory::setFilterRules(QStringLiteral("tdl.*=false"));
    QApplication app(argc, argv);
    char tmpl[] = "/tmp/bench_offline_shelf_XXXXXX";
    const bool ownDir = dir.empty();
    if (ownDir)
        dir = ::mkdtemp(tmpl);
    registerStoredRecordAdapters();
    vorn::Vorn().init(dir);
    removeBoxes(dir);
    const std::string sqlitePath = dir + "/shelf.sqlite";
    std::printf("offline bookshelf: %d books of %zu MB (%zu MB in all) in %s\n", books, megabytes,
                books * megabytes, dir.c_str());
    fillBox(books, megabytes << 20);
    createSqlite(sqlitePath, books);

    Providers providers;
    providers.get<RecommendationProvider>()->recommendationList.emplace(); // no restart
    HomeProvider* home = providers.get<HomeProvider>();
    const int repeats = quick ? 2 : 7;
    double sqliteMs = 1e9, storeMs = 1e9, sqliteShowMs = 1e9, storeShowMs = 1e9;
    resetPeak();
    const long long rssBefore = procValue("/proc/self/status", "VmRSS:");
    // The reload alone: no screen listens yet.
    for (int r = 0; r < repeats; ++r) {
        auto start = Clock::now();
        auto rows = readSqlite(sqlitePath);
        sqliteMs = std::min(sqliteMs, msSince(start));
        if (int(rows.size()) != books)
            return 1;
        start = Clock::now();
        run(home->fetchDataBaseItems());
        storeMs = std::min(storeMs, msSince(start));
        if (int(home->storedBooks.size()) != books || home->storedBooks.front()->fileBytes.isHeld())
            return 1;
    }
    const long long reloadPeak = procValue("/proc/self/status", "VmHWM:");
    // The same two with the offline bookshelf's grid built from the result (the screen rebuilds
    // when the home state notifies).
    QWidget window;
    window.resize(1400, 900);
    providers.attach(&window);
    auto* screen = new VornBookshelfDesktopScreen(&window);
    screen->resize(window.size());
    window.show();
    turn();
    for (int r = 0; r < repeats; ++r) {
        auto start = Clock::now();
        home->storedBooks = readSqlite(sqlitePath);
        Q_EMIT home->notified();
        turn();
        sqliteShowMs = std::min(sqliteShowMs, msSince(start));

        start = Clock::now();
        run(home->fetchDataBaseItems());
        turn();
        storeShowMs = std::min(storeShowMs, msSince(start));
    }
    // Showing the grid alone: new records (so that every card is new), the notice, then turns of
    // the loop until no card is added any more, and the turn that draws them.
    LazyGrid* grid = screen->grid();
    const auto settle = [grid] {
        for (int built = -1, still = 0; still < 2;) {
            turn();
            still = grid->builtCount() == built ? still + 1 : 0;
            built = grid->builtCount();
        }
    };
    double showMs = 1e9, showCpuMs = 1e9;
    for (int r = 0; r < repeats; ++r) {
        auto fresh = readSqlite(sqlitePath);
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        home->storedBooks = std::move(fresh);
        Q_EMIT home->notified();
        settle();
        showMs = std::min(showMs, msSince(start));
        showCpuMs = std::min(showCpuMs, threadCpuMs() - cpuStart);
    }
    run(home->fetchDataBaseItems()); // the stored records again, with their documents
    settle();
    const long long peak = procValue("/proc/self/status", "VmHWM:");
    const auto cardsAlive = screen->findChildren<CollectionCardDesktop*>().size();

    // Opening one book reads its document and not the others'.
    const long long readBefore = procValue("/proc/self/io", "rchar:");
    const auto document = home->storedBooks[std::size_t(books / 2)]->fileBytes.load();
    const long long read = procValue("/proc/self/io", "rchar:") - readBefore;
    const bool sameBook = document->size() == (megabytes << 20) && (*document)[0] == std::uint8_t(books / 2);

    const double ratio = storeMs / sqliteMs;
    const double showRatio = storeShowMs / sqliteShowMs;
    std::printf("reload the stored books: %.2f ms; SQLite metadata: %.2f ms; ratio %.2f (target <= 2)\n",
                storeMs, sqliteMs, ratio);
    std::printf("reload and show the grid: %.2f ms; SQLite and show: %.2f ms; ratio %.2f (target <= 2)\n",
                storeShowMs, sqliteShowMs, showRatio);
    std::printf("show the grid after a reload: %.1f ms on the UI thread (%.1f ms of its processor time), "
                "%d cards built for %d books (target <= 100 ms)\n",
                showMs, showCpuMs, grid->builtCount(), grid->count());
    std::printf("cards in existence at the end: %lld\n", static_cast<long long>(cardsAlive));
    std::printf("peak resident memory: %.1f MB for the reloads alone, %.1f MB with the grid (%.1f MB before; "
                "target < 200 MB)\n",
                reloadPeak / 1024.0, peak / 1024.0, rssBefore / 1024.0);
    std::printf("opening one book read %.2f MB for a document of %zu MB (%s)\n", read / 1048576.0, megabytes,
                sameBook ? "its own bytes" : "WRONG BYTES");
    delete screen;
    vorn::Vorn().closeAll();
    removeBoxes(dir);
    ::unlink(sqlitePath.c_str());
    if (ownDir)
        ::rmdir(dir.c_str());
    return sameBook ? 0 : 1;
}
