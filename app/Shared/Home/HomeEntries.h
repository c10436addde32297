#pragma once

#include "BookPageWidgetDesktop.h"
#include "Providers/BookPageFields.h"
#include "SearchViewBookDesktop.h"

#include <QString>

#include <vector>

class FavoriteItemProvider;
class RecommendationProvider;
class SearchItemProvider;

// What the home's lists put on their cards and hand to the book page, read from the state
// holders with each list's defaults.
class HomeEntries {
public:
    // The positions in the result list of a type whose items pass the choice, in order.
    static std::vector<std::size_t> shownResults(const SearchItemProvider& search, const QString& type,
                                                 const QString& choice);
    // The type of a result: the all-types list lower-cases its first publication type; the others
    // keep it as stored. An item without one counts as a book in the book list, as an article in
    // the others.
    static QString resultType(const SearchItemProvider& search, const QString& type, std::size_t index);
    static SearchViewBookDesktop::Fields resultCard(const SearchItemProvider& search,
                                                    const FavoriteItemProvider& favourites,
                                                    const QString& type, std::size_t index);
    static BookPageFields resultPage(const SearchItemProvider& search, const QString& type,
                                     std::size_t index);

    static std::vector<std::size_t> shownRecommendations(const RecommendationProvider& recommendations,
                                                         const QString& choice);
    static BookPageWidgetDesktop::Fields recommendationCard(const RecommendationProvider& recommendations,
                                                            std::size_t index);
    // The catalogue card of the recommendations page.
    static SearchViewBookDesktop::Fields
    recommendationResultCard(const RecommendationProvider& recommendations, std::size_t index);
    static BookPageFields recommendationPage(const RecommendationProvider& recommendations,
                                             std::size_t index);

    static std::vector<std::size_t> shownUniversityBooks(const SearchItemProvider& search,
                                                         const QString& choice);
    static BookPageWidgetDesktop::Fields universityCard(const SearchItemProvider& search, std::size_t index);
    static BookPageFields universityPage(const SearchItemProvider& search, std::size_t index);
    // The university panel's title: the first item's first group name in capitals and " List",
    // else "UNI LIST".
    static QString universityTitle(const SearchItemProvider& search);
};
