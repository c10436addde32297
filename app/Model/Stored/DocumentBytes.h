#pragma once

#include "Model/Stored/BookInfo.h"
#include "store/Pending.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The bytes of one document, shared without copying between the download, a stored book and the
// reader (a stored book's bytes are read from its box file when they are asked for).
class DocumentBytes {
public:
    using Shared = std::shared_ptr<const std::vector<std::uint8_t>>;

    // The document of a stored book. Raises the store's error when its box file no longer holds
    // it (the box was cleared) or it is damaged.
    static Shared of(const std::shared_ptr<const BookInfo>& book);
    // The same, read on its box's file thread, in order with the box's other work (the UI thread
    // only awaits it); ready at once when the bytes are in memory.
    static vorn::Pending<Shared> read(const std::shared_ptr<const BookInfo>& book);
    static Shared take(std::vector<std::uint8_t> bytes);
    // True when the bytes start like a PDF file: "%PDF-" within the first 1024 bytes, as readers
    // accept it.
    static bool isPdf(const std::uint8_t* data, std::size_t size);
    static bool isPdf(const Shared& bytes) { return bytes && isPdf(bytes->data(), bytes->size()); }
};
