#pragma once

#include "TextPair.h"

// Bilingual texts of the shell's own screens and the shared failure toast.
namespace AppTexts {
inline constexpr TextPair somethingWentWrong{"Something went wrong", "Quelque chose s'est mal passé"};
inline constexpr TextPair connecting{"Connecting...", "De liaison..."};
inline constexpr TextPair nopeJustKidding{"Nope just kidding!", "Non je plaisante!"};
inline constexpr TextPair goToBookshelf{"Go to Bookshelf", "Aller à la bibliothèque"};
inline constexpr TextPair exitAppQuestion{"Do you want to exit the app?",
                                          "Voulez-vous quitter l'application?"};
inline constexpr TextPair yes{"Yes", "Oui"};
inline constexpr TextPair no{"No", "Non"};
} // namespace AppTexts
