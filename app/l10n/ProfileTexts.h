#pragma once

#include "TextPair.h"

// Texts of the compact profile, its e-mail and password card and the e-mail and password changes.
// A pair follows the current localisation; a plain text is the same in both languages.
namespace ProfileTexts {
// The profile.
inline constexpr TextPair profile{"Profile", "Profil"};
inline constexpr TextPair personalInfo{"Personal Info", "Informations personnelles"};
inline constexpr TextPair displayName{"Display Name", "Nom d'affichage"};
inline constexpr const char* email = "E-mail";
inline constexpr TextPair termsOfUse{"Terms of Use", "Conditions d'utilisation"};
inline constexpr TextPair about{"About", "À propos"};
inline constexpr TextPair topPicks{"Top Picks", "Meilleurs choix"};

// The e-mail and password card.
inline constexpr TextPair editEmail{"Edit Email", "Modifier l'e-mail"};
inline constexpr TextPair editPassword{"Edit Password", "Modifier le mot de passe"};
// The same for every user: the password itself is never shown.
inline constexpr const char* hiddenPassword = "* * * * * * * * * * * ";

// The static edit forms.
inline constexpr TextPair editPersonalInfo{"Edit Personal Info", "Modifier les informations personnelles"};
inline constexpr TextPair newPassword{"New password", "Nouveau mot de passe"};
inline constexpr TextPair confirmPassword{"Confirm password", "Confirmez le mot de passe"};
inline constexpr const char* save = "Save";

// The e-mail change.
inline constexpr const char* emailUpdate = "Email Update";
inline constexpr const char* yourPrevious = "Your previous  ";
inline constexpr const char* emailWord = "e-mail";
inline constexpr const char* pleaseEnterYourNew = "Please enter your new ";
inline constexpr TextPair back{"Back", "Retour"};
inline constexpr const char* next = "Next";
inline constexpr const char* verification = "Verification";
inline constexpr const char* codeSent = "We sent you a code on your new email, please enter it below";
inline constexpr const char* submit = "Submit";
inline constexpr const char* didNotReceive = "Did not receive the email? ";
inline constexpr const char* sendAgain = "Send again ";
inline constexpr const char* timeExpired = "Time has expired! Go back and enter an email again.";
inline constexpr const char* codeEmpty = "Verification code is empty";
inline constexpr const char* codeNotSix = "Verification code should be 6 digit";

// The password change.
inline constexpr const char* passwordUpdate = "Password Update";
inline constexpr const char* yourNew = "Your new  ";
inline constexpr const char* yourConfirm = "Your confirm  ";
inline constexpr const char* passwordWord = "password";
inline constexpr TextPair updatePassword{"Update Password", "Mettre à jour le mot de passe"};

// Field messages.
inline constexpr TextPair enterEightDigits{"Enter 8 digits", "Entrer 8 chiffres"};
inline constexpr TextPair passwordsDiffer{
    "Password and Confirm Password doesn't match",
    "Le mot de passe et la confirmation du mot de passe ne correspondent pas"};
} // namespace ProfileTexts
