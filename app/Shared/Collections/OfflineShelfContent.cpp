/*
 * Picks, for a shelf's stored books, its summary count and the chosen kind, whether to show the
 * empty panel, a localised message, the books or the summaries.
 */
#include "OfflineShelfContent.h"

#include <algorithm>

bool OfflineShelfContent::shows(const BookInfo& book, const QString& kind) {
    // The kind is matched as given against the lower-cased type, e.g. a type "Journal Article"
    // shows under "article".
    return kind == QLatin1String("all") ||
           QString::fromStdString(book.publicationType).toLower().contains(kind);
}

OfflineShelfContent OfflineShelfContent::decide(const std::vector<std::shared_ptr<const BookInfo>>& books,
                                                std::size_t summaries, const QString& kind) {
    auto message = [](const char* english, const char* french) {
        return OfflineShelfContent{Kind::Message, english, french};
    };
    auto none = [&books](const QString& k) {
        // Null entries never count as a match.
        return std::none_of(books.begin(), books.end(), [&k](const auto& b) { return b && shows(*b, k); });
    };
    // Checked first: with nothing stored, any kind gives the empty panel.
    if (books.empty() && summaries == 0)
        return {Kind::EmptyPanel};
    if (kind == QLatin1String("book") && none(kind))
        return message("No book found", "Aucun livre trouvé");
    if (kind == QLatin1String("article") && none(kind))
        return message("No article found", "Aucun article trouvé");
    // Summaries depend only on their count, not on the books.
    if (kind == QLatin1String("summary"))
        return summaries == 0 ? message("No Summary Found", "Aucun résumé trouvé")
                              : OfflineShelfContent{Kind::Summaries};
    // With summaries stored but no books, "all" still says no book; any other kind falls through
    // to the books.
    if (kind == QLatin1String("all") && books.empty())
        return message("No book found", "Aucun livre trouvé");
    return {Kind::Books};
}
