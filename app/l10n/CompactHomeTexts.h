#pragma once

#include "TextPair.h"

// Bilingual texts of the compact home, its "View all" lists and the compact catalogue card.
namespace CompactHomeTexts {
inline constexpr TextPair home{"Home", "Accueil"};
inline constexpr TextPair searchHint{"Search (Title, Author, ISBN)", "Recherche (Titre, Auteur, ISBN)"};
inline constexpr TextPair recommendation{"Recommendation", "Recommandation"};
inline constexpr TextPair topPicks{"Top Picks", "Meilleurs choix"};
inline constexpr TextPair viewAll{"View all >", "Voir tout >"};
inline constexpr TextPair serverBroke{"Server broke", "Le serveur est tombé en panne"};
inline constexpr TextPair noRecommendationBooks{"No Recommendation Books", "Aucun livre recommandé"};
inline constexpr TextPair noTopPicksBooks{"No Top Picks Books", "Aucun livre sélectionné"};
inline constexpr TextPair serverNotResponding{"Server is not responding", "Le serveur ne répond pas"};
inline constexpr TextPair noDataFound{"No data found", "Aucune donnée disponible"};
inline constexpr TextPair noBookFound{"No book found", "Aucun livre trouvé"};
inline constexpr TextPair noArticleFound{"No article found", "Aucun article trouvé"};
inline constexpr TextPair markedUnfavorite{"Marked as Unfavorite", "Retiré des favoris"};
// Given in English alone: shown so in both localisations.
inline constexpr const char* noResponseFromServer = "No response from server";
} // namespace CompactHomeTexts
