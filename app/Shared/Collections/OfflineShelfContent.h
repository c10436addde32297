#pragma once

#include "Model/Stored/BookInfo.h"

#include <QString>

#include <memory>
#include <vector>

// What an offline bookshelf shows for its stored lists and the chosen kind ("book", "article",
// "summary" or "all"), the desktop and the compact one alike.
struct OfflineShelfContent {
    enum class Kind { EmptyPanel, Message, Books, Summaries };
    Kind kind = Kind::EmptyPanel;
    const char* english = nullptr; // the message
    const char* french = nullptr;

    static OfflineShelfContent decide(const std::vector<std::shared_ptr<const BookInfo>>& books,
                                      std::size_t summaries, const QString& kind);
    // Whether a book is listed under the kind: its type, lower-cased, holds the kind ("all": always).
    static bool shows(const BookInfo& book, const QString& kind);
};
