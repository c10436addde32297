// A second process of the store tests.
//   write <dir>    adds records in a loop and reports each one on stdout once it is stored
//   tryopen <dir>  opens the box; exit code 3 with the error on stdout when it is locked
#include "store/VornImpl.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

using namespace vorn;

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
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
