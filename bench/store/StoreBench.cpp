// Measures the local box store in one run and prints each figure beside its baseline, as the
// minimum, median and maximum of several rounds (the two sides take turns) and the ratio of the
// medians:
//  1. one large book record vs writing and flushing the same bytes with write + fdatasync;
//  2. many small records put in batches, and reopening that box, vs SQLite (WAL, synchronous=FULL,
//     one transaction per batch);
//  3. peak memory while a large book is stored and read back.
// Usage: bench_store [--quick] [--dir <folder>] [--only large|small|memory]
#include "Model/Stored/BookInfoAdapter.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "store/VornImpl.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Wall time since start, in seconds, from the steady clock so clock changes do not disturb it.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds of the rounds of one side.
struct Series {
    std::vector<double> seconds;
    // Picks the value at a fraction of the sorted rounds by rounding fraction * (count - 1): with
    // 7 rounds, 0.5 gives 3.5 rounded down to index 3, the middle; with 4 rounds it gives 2.0,
    // index 2, the upper of the two middle values.
    double at(double fraction) const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
    }
    double median() const { return at(0.5); }
    std::string text() const {
        char line[96];
        // Prints minimum, median and maximum, at fractions 0, 0.5 and 1.
        std::snprintf(line, sizeof line, "%.3f/%.3f/%.3f s", at(0), median(), at(1));
        return line;
    }
};

// Fills the buffer from a shift-and-xor generator with a fixed seed, so every call of the same
// size gives the same bytes.
std::vector<std::uint8_t> documentBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t x = 2463534242u;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return bytes;
}

// Deletes every file a box of that name may leave; unlink of a missing file just fails, so this is
// also used before a box is opened.
void removeBox(const std::string& dir, const std::string& name) {
    for (const char* ext : {".vorn", ".vornc", ".lock", ".vorn.checked"})
        ::unlink((dir + "/" + name + ext).c_str());
}

// Times opening, writing, fdatasync and closing; the unlink before and after lies outside the
// timing.
double plainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ::unlink(path.c_str());
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::exit(1);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; 0 or an
    // error ends the program.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            std::exit(1);
        done += static_cast<std::size_t>(n);
    }
    if (::fdatasync(fd) != 0)
        std::exit(1);
    ::close(fd);
    const double seconds = secondsSince(start);
    ::unlink(path.c_str());
    return seconds;
}

// Only add is timed; opening and closing the box and deleting its files are left out.
double storeBook(vorn::VornImpl& store, const std::string& dir, std::shared_ptr<const BookInfo> book) {
    removeBox(dir, "bench_books");
    auto box = store.openBox<BookInfo>("bench_books");
    const auto start = Clock::now();
    box->add(std::move(book));
    const double seconds = secondsSince(start);
    box->close();
    removeBox(dir, "bench_books");
    return seconds;
}

std::string smallRecord(int i) {
    char text[96];
    std::snprintf(text, sizeof text, "record %06d of the bench: title, author and a short line of text", i);
    return text;
}

struct SmallFigures {
    double put = 0;
    double open = 0;
};

// The put figure covers building and storing every batch but not closing the box; the open figure
// covers reopening and reading every value.
SmallFigures storeSmall(vorn::VornImpl& store, const std::string& dir, int count, int batch) {
    removeBox(dir, "bench_small");
    SmallFigures figures;
    {
        auto box = store.openBox<vorn::Value>("bench_small");
        const auto start = Clock::now();
        for (int first = 0; first < count; first += batch) {
            std::vector<std::pair<vorn::Key, vorn::Value>> entries;
            // A batch holds up to batch records: with 10,000 records and batches of 1000 there are
            // ten, the last ending at count.
            for (int i = first; i < std::min(count, first + batch); ++i)
                entries.emplace_back(vorn::Key(std::int64_t{i}), vorn::Value(smallRecord(i)));
            box->putAllValues(std::move(entries));
        }
        figures.put = secondsSince(start);
        box->close();
    }
    const auto start = Clock::now();
    auto box = store.openBox<vorn::Value>("bench_small");
    std::size_t bytes = 0;
    for (const auto& value : box->values())
        bytes += value.as<std::string>().size();
    figures.open = secondsSince(start);
    // A wrong count or no bytes read means the store lost records, and the benchmark stops rather
    // than print a figure.
    if (box->length() != static_cast<std::size_t>(count) || bytes == 0)
        std::exit(1);
    box->close();
    removeBox(dir, "bench_small");
    return figures;
}

// DONE and ROW are the normal results of a step, so they pass along with OK; anything else prints
// the SQLite error and ends the program.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

SmallFigures sqliteSmall(const std::string& dir, int count, int batch) {
    const std::string path = dir + "/bench_small.sqlite";
    for (const char* ext : {"", "-wal", "-shm"})
        ::unlink((path + ext).c_str());
    SmallFigures figures;
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                       "CREATE TABLE records (key INTEGER PRIMARY KEY, value TEXT NOT NULL);",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    // INSERT OR REPLACE matches a put that overwrites a record under the same key.
    check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO records VALUES (?, ?)", -1, &insert, nullptr), db);
    const auto start = Clock::now();
    for (int first = 0; first < count; first += batch) {
        // Each batch is one transaction, so each COMMIT is one durable write under
        // synchronous=FULL.
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (int i = first; i < std::min(count, first + batch); ++i) {
            const std::string text = smallRecord(i);
            sqlite3_bind_int64(insert, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the string is gone at the end of
            // the loop pass.
            sqlite3_bind_text(insert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db);
            // Reset lets the one prepared statement run again for the next record.
            sqlite3_reset(insert);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    figures.put = secondsSince(start);
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // Opening: every record read into memory, as opening a box does.
    const auto openStart = Clock::now();
    check(sqlite3_open(path.c_str(), &db), db);
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT key, value FROM records ORDER BY key", -1, &select, nullptr), db);
    std::vector<std::pair<std::int64_t, std::string>> rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int64(select, 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    figures.open = secondsSince(openStart);
    sqlite3_finalize(select);
    sqlite3_close(db);
    // As for the store, a wrong count stops the benchmark.
    if (rows.size() != static_cast<std::size_t>(count))
        std::exit(1);
    for (const char* ext : {"", "-wal", "-shm"})
        ::unlink((path + ext).c_str());
    return figures;
}

// Resident size of this process in KB: the second field of statm counts pages, times the page size
// in KB (4096-byte pages give 4); 0 when the file cannot be read.
long currentRssKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs in a child process, so that its peak resident size is its own.
int storeAndReadBack(const std::string& dir, std::size_t size) {
    vorn::VornImpl store;
    // The child sets up its own store over the same folder instead of using the parent's.
    store.setDebugLog({});
    registerStoredRecordAdapters(store);
    store.init(dir);
    removeBox(dir, "bench_memory");
    {
        auto book = std::make_shared<BookInfo>();
        book->id = "1";
        book->fileBytes = documentBytes(size);
        auto box = store.openBox<BookInfo>("bench_memory");
        box->add(book);
        box->close();
    }
    auto box = store.openBox<BookInfo>("bench_memory");
    // The record is read back under key 0 and its bytes loaded, so the peak covers both storing
    // and reading.
    const auto back = box->get(vorn::Key(std::int64_t{0}));
    const bool ok = back && back->fileBytes.load()->size() == size;
    box->close();
    removeBox(dir, "bench_memory");
    return ok ? 0 : 1;
}

} // namespace

// Unknown arguments are ignored.
int main(int argc, char** argv) {
    bool quick = false;
    std::string dir;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            dir = argv[++i];
    }
    if (dir.empty()) {
        // mkdtemp replaces the Xs in place, so the buffer must be writable.
        char pattern[] = "/tmp/bench_store.XXXXXX";
        if (!::mkdtemp(pattern))
            return 1;
        dir = pattern;
    }
    // 5u << 20 is 5 * 1,048,576 = 5,242,880 bytes; the full run uses 50 MB.
    const std::size_t bookSize = quick ? 5u << 20 : 50u << 20;
    const int smallCount = quick ? 10000 : 100000;
    const int batch = 1000;
    const std::size_t memorySize = quick ? 20u << 20 : 200u << 20;
    const int repeats = quick ? 1 : 7;
    const int smallRepeats = quick ? 1 : 3;

    vorn::VornImpl store;
    store.setDebugLog({});
    registerStoredRecordAdapters(store);
    store.init(dir);

    // 1. One large record.
    if (only.empty() || only == "large") {
        auto book = std::make_shared<BookInfo>();
        book->id = "1";
        book->title = "Bench";
        book->fileBytes = documentBytes(bookSize);
        Series plain;
        Series stored;
        for (int r = 0; r < repeats; ++r) {
            // The two take turns at going first, so that neither always finds the disk busy.
            if (r % 2 == 0)
                stored.seconds.push_back(storeBook(store, dir, book));
            // The plain write takes the very bytes stored in the book, so both sides write the
            // same amount.
            plain.seconds.push_back(plainWrite(dir + "/plain.bin", *book->fileBytes.load()));
            if (r % 2 == 1)
                stored.seconds.push_back(storeBook(store, dir, book));
            if (std::getenv("BENCH_VERBOSE"))
                std::printf("  store %.3f plain %.3f\n", stored.seconds.back(), plain.seconds.back());
        }
        // Frees the large buffer before the next sections, so it does not weigh on the figures
        // after it.
        book.reset();
        std::printf("large record (%zu MB), min/median/max of %d: store %s, write+fdatasync %s, ratio of the "
                    "medians %.2f x (target >= 0.9)\n",
                    bookSize >> 20, repeats, stored.text().c_str(), plain.text().c_str(),
                    plain.median() / stored.median());
    }

    // 2. Small records in batches, then reopening.
    if (only.empty() || only == "small") {
        Series storePut, storeOpen, sqlitePut, sqliteOpen;
        for (int r = 0; r < smallRepeats; ++r) {
            const bool storeFirst = r % 2 == 0;
            SmallFigures vorn;
            SmallFigures lite;
            if (storeFirst)
                vorn = storeSmall(store, dir, smallCount, batch);
            lite = sqliteSmall(dir, smallCount, batch);
            if (!storeFirst)
                vorn = storeSmall(store, dir, smallCount, batch);
            storePut.seconds.push_back(vorn.put);
            storeOpen.seconds.push_back(vorn.open);
            sqlitePut.seconds.push_back(lite.put);
            sqliteOpen.seconds.push_back(lite.open);
        }
        std::printf(
            "%d small records in batches of %d, min/median/max of %d: store %s, SQLite %s, ratio of the "
            "medians %.2f x (target >= 1)\n",
            smallCount, batch, smallRepeats, storePut.text().c_str(), sqlitePut.text().c_str(),
            sqlitePut.median() / storePut.median());
        std::printf(
            "opening and reading them all: store %s, SQLite %s, ratio of the medians %.2f x (target >= 1)\n",
            storeOpen.text().c_str(), sqliteOpen.text().c_str(), sqliteOpen.median() / storeOpen.median());
    }
    // With --only large or small the memory part is skipped; rmdir removes the folder only when it
    // is empty.
    if (!only.empty() && only != "memory") {
        ::rmdir(dir.c_str());
        return 0;
    }

    // 3. Peak memory of storing and reading back a large book, in a child of its own.
    const pid_t child = ::fork();
    // The child leaves with _exit, carrying the check result as its exit status.
    if (child == 0)
        ::_exit(storeAndReadBack(dir, memorySize));
    int status = 0;
    struct rusage usage {};
    // wait4 gives the child's own resource use; a failed wait, abnormal end or nonzero status
    // means the book was not read back in full.
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "memory run failed\n");
        return 1;
    }
    // On Linux ru_maxrss is in KB, so dividing by 1024 gives MB.
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double recordMb = static_cast<double>(memorySize) / (1024.0 * 1024.0);
    std::printf(
        "peak memory storing and reading back a %.0f MB book: %.0f MB, %.2f x the record (target <= 3; "
        "the process it was forked from held %.0f MB)\n",
        recordMb, peakMb, peakMb / recordMb, static_cast<double>(currentRssKb()) / 1024.0);
    ::rmdir(dir.c_str());
    return 0;
}
