/*
 * Declares the account screens' texts as inline constexpr constants, so every translation unit
 * that includes them shares one definition without a source file. Some English texts exist twice,
 * once as a pair and once plain: enterEmail and enterEmailEnglish, enterPassword and
 * enterPasswordEnglish, validEmailSignUp and validEmail. The plain one stays English under the
 * French localisation while the pair switches.
 */
#pragma once

#include "TextPair.h"

// Texts of the sign-in, sign-up, reset, profile and sign-out screens and of their toasts. A pair
// follows the current localisation; a plain text is the same in both languages.
namespace AccountTexts {
// Toasts.
inline constexpr const char* somethingWentWrong = "Something went wrong";
inline constexpr const char* incorrectPassword = "Incorrect Password";
inline constexpr const char* incorrectUserIdAndPassword = "Incorrect User ID & Password";
inline constexpr const char* registerSuccessfully = "Register Successfully";
inline constexpr const char* passwordChanged = "Password changed successfully! Kindly Login Again";
inline constexpr TextPair failed{"Failed", "Échoué"};
inline constexpr TextPair acceptTerms{"Please Accept the terms of use",
                                      "Veuillez accepter les conditions d'utilisation"};

// Field messages.
inline constexpr TextPair enterEmail{"Enter Email", "Entrer l'e-mail"};
// Same English text as enterEmail, but never switched to French.
inline constexpr const char* enterEmailEnglish = "Enter Email";
inline constexpr const char* validEmail = "Enter a valid email address";
inline constexpr TextPair validEmailSignUp{"Enter a valid email address", "Entrez une adresse mail valide"};
inline constexpr TextPair enterPassword{"Enter Password", "Entrer le mot de passe"};
inline constexpr const char* enterPasswordEnglish = "Enter Password";
inline constexpr const char* enterUserId = "Enter User ID";
inline constexpr const char* enterCode = "Enter Code";
// Both code-length messages write the number 8 into their text; there is no value to fill in.
inline constexpr const char* codeTooShort = "Your code is less than 8 digits";
inline constexpr const char* codeTooLong = "Your code is greater than 8 digits";
inline constexpr TextPair password{"Password", "Mot de passe"};
inline constexpr TextPair userName{"User Name", "Nom d'utilisateur"};
inline constexpr TextPair digits{"digits", "chiffres"};
inline constexpr const char* enterFirstName = "Enter First Name";
inline constexpr const char* enterLastName = "Enter Last Name";
inline constexpr TextPair enterPhone{"Enter Phone Number", "Entrer le numéro de téléphone"};
inline constexpr TextPair validPhone{"Enter Valid Phone Number", "Entrer un numéro de téléphone valide"};
// Lower-case "confirm", unlike the capitalised words of the other field messages.
inline constexpr const char* enterConfirmPassword = "Enter confirm Password";
inline constexpr const char* passwordsDiffer = "Password and confirm password do not match";

// Screens.
inline constexpr TextPair emailHint{"Enter email address", "Entrer l'adresse e-mail"};
// Ends with a space, so whatever is appended reads as a separate word.
inline constexpr TextPair pleaseEnterYour{"Please enter your ", "Veuillez entrer votre "};
// Same English and French as enterPassword, but kept as a separate constant.
inline constexpr TextPair passwordHint{"Enter Password", "Entrer le mot de passe"};
inline constexpr TextPair back{"Back", "Retour"};
inline constexpr TextPair nextButton{"Next", "Suivant"};
inline constexpr TextPair logIn{"Log in", "Connexion"};
inline constexpr TextPair emailWord{"Email", "E-mail"};
inline constexpr TextPair unknownName{"Unknown", "Inconnu"};
// The French text starts in lower case, unlike the English.
inline constexpr TextPair analytics{"Analytics", "analytique"};
inline constexpr TextPair logoutQuestion{"Do You Want To Logout?", "Voulez-vous vous déconnecter?"};
} // namespace AccountTexts
