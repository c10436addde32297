// A second process of the store tests.
//   write <dir>                  adds records in a loop and reports each one on stdout once stored
//   tryopen <dir>                opens the box; exit code 3 with the error on stdout when it is locked
//   pending <dir> return|exit    ends (returning from main, or through exit()) while a compaction of
//                                documents in the application's store is still under way
#include "FaultyFileSystem.h"
#include "TestRecord.h"
#include "store/VornImpl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>

using namespace vorn;

namespace {

int endWithWorkPending(const std::string& dir, const std::string& how) {
    VornImpl& store = Vorn();
    auto fs = std::make_shared<FaultyFileSystem>();
    store.setDebugLog({});
    store.setFileSystem(fs);
    store.registerAdapter(TestDocumentAdapter(0));
    store.init(dir);
    auto box = store.openBox<TestDocument>("pending");
    for (int n = 0; n < 3; ++n)
        box->add(std::make_shared<TestDocument>(
            StoredBytes::Bytes(1536 * 1024, static_cast<std::uint8_t>('a' + n))));
    box->close();
    // Opened again, the box leaves its documents in the file: the compaction moves their places.
    box = store.openBox<TestDocument>("pending");
    box->deleteKey(Key(std::int64_t{0}));
    // The compaction reaches its end after the program has reached its own.
    fs->beforeCall("rename pending.vornc",
                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    box->compactAsync();
    std::cout << "pending" << std::endl;
    if (how == "exit")
        std::exit(0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    if (mode == "pending")
        return argc < 4 ? 2 : endWithWorkPending(argv[2], argv[3]);
    VornImpl store;
    store.setDebugLog({});
    store.init(argv[2]);
    if (mode == "tryopen") {
        try {
            store.openBox<Value>("crash")->close();
        } catch (const std::system_error& e) {
            std::cout << "locked " << e.code().value() << " " << e.what() << std::endl;
            return 3;
        }
        std::cout << "opened" << std::endl;
        return 0;
    }
    if (mode != "write")
        return 2;
    auto box = store.openBox<Value>("crash");
    // Go on from where the last writer stopped, so the counter only grows.
    std::int64_t start = 0;
    if (const auto counter = box->get(Key(std::string("counter"))))
        start = counter->as<std::int64_t>() + 1;
    for (std::int64_t i = start;; ++i) {
        // Records of varying size, and a counter rewritten often enough to start compactions.
        const std::string text =
            "record-" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 977), '.');
        const std::int64_t key = box->add(Value(text));
        std::printf("stored %lld %lld\n", static_cast<long long>(key), static_cast<long long>(i));
        if (i % 3 == 0) {
            box->put(Key(std::string("counter")), Value(i));
            std::printf("counter %lld\n", static_cast<long long>(i));
        }
        std::fflush(stdout);
    }
}
