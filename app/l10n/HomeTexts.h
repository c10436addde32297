/*
 * Declares the book-page and review texts as inline constexpr English/French pairs, so each
 * constant has one shared definition across translation units.
 */
#pragma once

#include "TextPair.h"

// Bilingual texts of the home, the catalogue cards, the book page and the review pages.
namespace HomeTexts {
inline constexpr TextPair alreadyFavourite{"Already favourite", "Déjà favori"};
inline constexpr TextPair loadMore{"Load more", "Charger plus"};
inline constexpr TextPair noReviews{"No Reviews", "Aucun avis"};
inline constexpr TextPair pleaseGiveRating{"Please give rating", "Veuillez donner une note"};
inline constexpr TextPair pleaseGiveReview{"Please give a review", "Merci de donner un avis"};
inline constexpr TextPair thankYouForReview{"Thank you for the review", "Merci pour l'avis"};
inline constexpr TextPair writeReviewHint{"Write a review...", "Écrire une critique..."};
inline constexpr TextPair enterATitle{"Enter a Title", "Entrez un titre"};
inline constexpr TextPair alreadyInList{"This book is already in this list",
                                        "Ce livre est déjà dans cette liste"};
inline constexpr TextPair save{"Save", "Enregistrer"};
inline constexpr TextPair readingList{"Reading List", "Liste de lecture"};
inline constexpr TextPair noReadingLists{"No reading lists yet", "Aucune liste de lecture"};
// The French text keeps a space before the colon, following French typography; the English has
// none.
inline constexpr TextPair summaryCut{
    "The summary is too long to be shown in full: it stops here.",
    "Le résumé est trop long pour être affiché en entier : il s'arrête ici."};
} // namespace HomeTexts
