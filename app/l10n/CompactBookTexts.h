#pragma once

#include "TextPair.h"

// Bilingual texts of the compact book page, its action row, its list chooser and its review pages.
namespace CompactBookTexts {
inline constexpr TextPair readReviews{"Read reviews>>", "Lire les avis>>"};
inline constexpr TextPair size{"Size: ", "Taille: "};
inline constexpr TextPair topics{"Topics:", "Les sujets:"};
inline constexpr TextPair download{"Download", "Télécharger"};
inline constexpr TextPair addToList{"Add to List", "Ajouter à la liste"};
inline constexpr TextPair favourite{"Favorite", "Favori"};
inline constexpr TextPair chooseAList{"Choose a list", "Choisissez une liste"};
inline constexpr TextPair addNewHint{
    "Click '+ Add New' to create a new reading list.",
    "Cliquez sur '+ Ajouter nouveau' pour créer une nouvelle liste de lecture."};
inline constexpr TextPair addNew{"+ Add New", "+ Ajouter nouveau"};
inline constexpr TextPair writeAReview{"Write a Review", "Écrire une critique"};
} // namespace CompactBookTexts
