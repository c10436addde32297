/*
 * Turns provider data into card and book-page fields for the home screen's three sources: search
 * results by type, recommendations, and university items. The shown functions return the indices
 * of entries that pass the chosen publication-type filter, in list order. The card and page
 * functions then read the entry at such an index and put fixed text in place of missing values.
 * Search and university lookups past the end return default fields, while recommendation lookups
 * pass the index straight to the provider.
 */
#include "HomeEntries.h"

#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"

namespace {
// Used only by universityPage; universityCard keeps an empty cover instead.
const QString kEntryPlaceholder = QStringLiteral("assets/images/article.png");

// The first value of a multi-valued field, or the fallback when there is none; for example, no
// creator gives "Unknown".
template <class List> QString first(const List& list, const QString& fallback) {
    const std::optional<std::string> value = Model::firstValue(list);
    return value ? QString::fromStdString(*value) : fallback;
}

// A missing value stays unset rather than becoming an empty string.
std::optional<QString> text(const std::optional<std::string>& value) {
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

// Null when the list is absent or the index is past its end.
const Model::SearchItemModel* universityItem(const SearchItemProvider& search, std::size_t index) {
    if (!search.universityItems || index >= search.universityItems->size())
        return nullptr;
    return &(*search.universityItems)[index];
}

QString universityCover(const Model::SearchItemModel& item) {
    return item.thumbnailDisplayUrls && item.thumbnailDisplayUrls->large
               ? QString::fromStdString(*item.thumbnailDisplayUrls->large)
               : QString();
}
} // namespace

// The default depends on the list. For "all" a stored "Book" becomes "book", and a missing type
// becomes "article". The "article" list keeps the stored case and defaults to "article", and any
// other list defaults to "book". Past the end the result is empty.
QString HomeEntries::resultType(const SearchItemProvider& search, const QString& type, std::size_t index) {
    const auto& list = search.resultList(type);
    if (index >= list.size())
        return QString();
    const std::optional<std::string> stored = list[index].publicationType();
    if (type == QLatin1String("all"))
        return stored ? QString::fromStdString(*stored).toLower() : QStringLiteral("article");
    if (type == QLatin1String("article"))
        return stored ? QString::fromStdString(*stored) : QStringLiteral("article");
    return stored ? QString::fromStdString(*stored) : QStringLiteral("book");
}

std::vector<std::size_t> HomeEntries::shownResults(const SearchItemProvider& search, const QString& type,
                                                   const QString& choice) {
    // Every entry passes "all". Any other choice is a substring test, so "book" also passes a type
    // whose text merely contains it.
    std::vector<std::size_t> shown;
    const std::size_t count = search.resultList(type).size();
    // The type is compared as the cell computes it: only the all-types list lower-cases it, so a
    // "Book" of the book list does not pass "book".
    for (std::size_t i = 0; i < count; ++i)
        if (choice == QLatin1String("all") || resultType(search, type, i).contains(choice))
            shown.push_back(i);
    return shown;
}

SearchViewBookDesktop::Fields HomeEntries::resultCard(const SearchItemProvider& search,
                                                      const FavoriteItemProvider& favourites,
                                                      const QString& type, std::size_t index) {
    SearchViewBookDesktop::Fields card;
    const auto& list = search.resultList(type);
    if (index >= list.size())
        return card;
    const Model::SearchItemModel& item = list[index];
    // Thumbnail, size and id come from the provider's accessors by type and index; the rest comes
    // from the item itself.
    card.thumbnail = search.thumbnailAt(type, index);
    card.bookTitle = first(item.dctermsTitle, QStringLiteral("No title"));
    card.authorName = first(item.dctermsCreator, QStringLiteral("Unknown"));
    card.bookSize = search.sizeAt(type, index);
    card.link = text(item.documentAddress());
    card.bookId = search.itemIdAt(type, index);
    // The favourite state is read once, when the card is built.
    card.isFavourite = favourites.isItemFavorite(card.bookId);
    card.publicationType = resultType(search, type, index);
    card.descriptions = first(item.dctermsDescription, QStringLiteral("No description"));
    // What the card knows goes with the book it opens.
    card.totalPages = first(item.biboNumPages, QStringLiteral("0"));
    card.bookSubjects = first(item.dctermsSubject, QStringLiteral("unknown"));
    return card;
}

BookPageFields HomeEntries::resultPage(const SearchItemProvider& search, const QString& type,
                                       std::size_t index) {
    BookPageFields page;
    const auto& list = search.resultList(type);
    if (index >= list.size())
        return page;
    const Model::SearchItemModel& item = list[index];
    page.bookTitle = first(item.dctermsTitle, QStringLiteral("No title"));
    page.authorName = first(item.dctermsCreator, QStringLiteral("Unknown"));
    page.thumbnail = search.thumbnailAt(type, index);
    page.totalPages = first(item.biboNumPages, QStringLiteral("0"));
    page.bookSubjects = first(item.dctermsSubject, QStringLiteral("unknown"));
    page.bookSize = search.sizeAt(type, index);
    page.descriptions = first(item.dctermsDescription, QStringLiteral("No description"));
    page.bookId = search.itemIdAt(type, index);
    page.publicationType = resultType(search, type, index);
    page.link = text(item.documentAddress());
    return page;
}

// Matching uses HomeProvider::typeMatches, not the substring test of shownResults.
std::vector<std::size_t> HomeEntries::shownRecommendations(const RecommendationProvider& recommendations,
                                                           const QString& choice) {
    std::vector<std::size_t> shown;
    for (std::size_t r = 0; r < recommendations.count(); ++r)
        if (HomeProvider::typeMatches(recommendations.publicationType(r), choice))
            shown.push_back(r);
    return shown;
}

BookPageWidgetDesktop::Fields HomeEntries::recommendationCard(const RecommendationProvider& recommendations,
                                                              std::size_t r) {
    BookPageWidgetDesktop::Fields card;
    card.bookImage = recommendations.getBooksThumbNail(r);
    card.bookName = recommendations.getBookTitle(r);
    card.authorName = recommendations.getAuthorName(r);
    card.bookId = recommendations.getBookId(r);
    // A missing link becomes an empty string, since this card holds a plain QString.
    card.pdfLink = recommendations.getLink(r).value_or(QString());
    card.publicationType = recommendations.publicationType(r);
    card.bookSize = recommendations.getBookSize(r);
    card.bookSubjects = recommendations.getBookSubject(r);
    card.descriptions = recommendations.getBookDescription(r);
    card.totalPages = recommendations.getTotalPages(r);
    return card;
}

SearchViewBookDesktop::Fields
HomeEntries::recommendationResultCard(const RecommendationProvider& recommendations, std::size_t r) {
    SearchViewBookDesktop::Fields card;
    card.thumbnail = recommendations.getBooksThumbNail(r);
    card.bookTitle = recommendations.getBookTitle(r);
    card.authorName = recommendations.getAuthorName(r);
    card.bookSize = recommendations.getBookSize(r);
    card.descriptions = recommendations.getBookDescription(r);
    // The result card keeps the link optional, unlike recommendationCard.
    card.link = recommendations.getLink(r);
    card.publicationType = recommendations.publicationType(r);
    card.bookId = recommendations.getBookId(r);
    card.totalPages = recommendations.getTotalPages(r);
    card.bookSubjects = recommendations.getBookSubject(r);
    return card;
}

BookPageFields HomeEntries::recommendationPage(const RecommendationProvider& recommendations, std::size_t r) {
    BookPageFields page;
    page.bookId = recommendations.getBookId(r);
    page.bookTitle = recommendations.getBookTitle(r);
    page.authorName = recommendations.getAuthorName(r);
    page.thumbnail = recommendations.getBooksThumbNail(r);
    page.totalPages = recommendations.getTotalPages(r);
    page.bookSubjects = recommendations.getBookSubject(r);
    page.bookSize = recommendations.getBookSize(r);
    page.descriptions = recommendations.getBookDescription(r);
    page.link = recommendations.getLink(r);
    page.publicationType = recommendations.publicationType(r);
    return page;
}

std::vector<std::size_t> HomeEntries::shownUniversityBooks(const SearchItemProvider& search,
                                                           const QString& choice) {
    std::vector<std::size_t> shown;
    // A missing university list counts as empty.
    const std::size_t count = search.universityItems ? search.universityItems->size() : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (HomeProvider::typeMatches(search.universityBookpublicationType(i), choice))
            shown.push_back(i);
    return shown;
}

BookPageWidgetDesktop::Fields HomeEntries::universityCard(const SearchItemProvider& search, std::size_t i) {
    BookPageWidgetDesktop::Fields card;
    const Model::SearchItemModel* item = universityItem(search, i);
    if (!item)
        return card;
    card.bookImage = universityCover(*item);
    // University fallbacks are a lower-case "unknown", unlike the search fallbacks "No title",
    // "Unknown" and "No description".
    card.bookName = first(item->dctermsTitle, QStringLiteral("unknown"));
    card.authorName = first(item->dctermsCreator, QStringLiteral("unknown"));
    // A missing id becomes an empty string.
    card.bookId = search.getuniversityBookId(i).value_or(QString());
    card.pdfLink = text(item->documentAddress()).value_or(QString());
    card.publicationType = search.universityBookpublicationType(i);
    card.bookSize = search.getuniversityBookSize(i);
    card.bookSubjects = first(item->dctermsSubject, QStringLiteral("unknown"));
    card.descriptions = first(item->dctermsDescription, QStringLiteral("unknown"));
    card.totalPages = first(item->biboNumPages, QStringLiteral("0"));
    return card;
}

BookPageFields HomeEntries::universityPage(const SearchItemProvider& search, std::size_t i) {
    BookPageFields page;
    const Model::SearchItemModel* item = universityItem(search, i);
    if (!item)
        return page;
    page.bookId = search.getuniversityBookId(i).value_or(QString());
    page.bookTitle = first(item->dctermsTitle, QStringLiteral("unknown"));
    page.authorName = first(item->dctermsCreator, QStringLiteral("unknown"));
    const QString cover = universityCover(*item);
    // The page falls back to the placeholder cover, while the card built from the same item keeps
    // an empty one.
    page.thumbnail = cover.isEmpty() ? kEntryPlaceholder : cover;
    page.totalPages = first(item->biboNumPages, QStringLiteral("0"));
    page.bookSubjects = first(item->dctermsSubject, QStringLiteral("unknown"));
    page.bookSize = search.getuniversityBookSize(i);
    page.descriptions = first(item->dctermsDescription, QStringLiteral("unknown"));
    page.link = text(item->documentAddress());
    page.publicationType = search.universityBookpublicationType(i);
    return page;
}

// Takes the first item's group name, upper-cased with " List" appended, so "Physics" gives
// "PHYSICS List". With no items or no group name the title is "UNI LIST".
QString HomeEntries::universityTitle(const SearchItemProvider& search) {
    if (search.universityItems && !search.universityItems->empty())
        if (const std::optional<std::string> name = search.universityItems->front().groupName())
            return QString::fromStdString(*name).toUpper() + QStringLiteral(" List");
    return QStringLiteral("UNI LIST");
}
