/*
 * Holds the English and French wording of the statistics view as compile-time TextPair constants,
 * and callers get the localised string through TextPair::text, optionally for a widget's context.
 */
#pragma once

#include "TextPair.h"

// Bilingual texts of the statistics view. Its other texts (the headings "Analytics" and "Student
// Search", the empty texts, the table heads) are English in both languages.
namespace StatisticsTexts {
// Each pair is English first, then French. Being inline constexpr in a header, each constant is
// one object across every file that includes it.
inline constexpr TextPair analytics{"Analytics", "analytique"};
inline constexpr TextPair individualStatistic{"Individual Statistic", "Statistiques individuelles"};
inline constexpr TextPair filters{"Filters:", "Filtres:"};
inline constexpr TextPair dateRange{"Date Range", "Plage de dates"};
inline constexpr TextPair totalUsers{"Total Users", "Utilisateurs totaux"};
// The accented French texts are stored as UTF-8 bytes, so this header must stay saved as UTF-8,
// because TextPair decodes both members with QString::fromUtf8.
inline constexpr TextPair loggedInUsers{"Logged-in Users", "Utilisateurs connectés"};
inline constexpr TextPair nonLoggedInUsers{"Non-Logged-in Users", "Utilisateurs non connectés"};
inline constexpr TextPair averageSessionDuration{"Average Session Duration", "Durée moyenne des sessions"};
inline constexpr TextPair topSearchKeywords{"Top Search Keywords",
                                            "Mots-clés de recherche les plus populaires"};
inline constexpr TextPair popularBooksByInstitution{"Popular Books by Institution",
                                                    "Livres populaires par institution"};
inline constexpr TextPair mostActiveDays{"Most Active Days", "Jours les plus actifs"};
inline constexpr TextPair loginHistoryList{"Login History List", "Historique des connexions"};
// The French form is much longer than the English one, so whatever shows this line must allow for
// the wider text.
inline constexpr TextPair averageTimeLine{
    "Average time you spent daily on this device in the app",
    "Temps moyen que vous avez passé quotidiennement sur cet appareil dans l'application"};
inline constexpr TextPair userId{"User ID", "ID de l'utilisateur"};
// The same message stands in both languages after a failed PDF export, and it asks the user to try
// again rather than naming a cause.
inline constexpr TextPair exportFailed{"The PDF could not be written. Please try again.",
                                       "Le PDF n'a pas pu être écrit. Veuillez réessayer."};
} // namespace StatisticsTexts
