/*
 * Shares a document's bytes as one immutable vector, taken from a stored book (at once or as a
 * pending load) or from a downloaded buffer, and tests for a PDF header.
 */
#include "Model/Stored/DocumentBytes.h"

#include <algorithm>
#include <string_view>

DocumentBytes::Shared DocumentBytes::of(const std::shared_ptr<const BookInfo>& book) {
    // A null book yields an empty pointer, not an error.
    if (!book)
        return {};
    return book->fileBytes.load();
}

vorn::Pending<DocumentBytes::Shared> DocumentBytes::read(const std::shared_ptr<const BookInfo>& book) {
    if (!book)
        return vorn::Pending<Shared>::ready(Shared());
    return book->fileBytes.loadAsync();
}

DocumentBytes::Shared DocumentBytes::take(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

bool DocumentBytes::isPdf(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view magic = "%PDF-";
    // Only the first 1024 bytes are searched; with size 3 the window is 3, shorter than the 5-byte
    // marker, so the result is false.
    const std::size_t window = std::min<std::size_t>(size, 1024);
    if (data == nullptr || window < magic.size())
        return false;
    const auto* begin = reinterpret_cast<const char*>(data);
    return std::string_view(begin, window).find(magic) != std::string_view::npos;
}
