#pragma once

#include <QString>

#include <optional>

// The checks of the account forms' fields: each gives the message to show under its field, in
// the current localisation where the message has a French text, or nothing when the text passes.
// Texts are checked as typed: nothing is trimmed.
namespace AccountFieldRules {
using Message = std::optional<QString>;

// The whole text is one e-mail address: a local part of dot-joined runs (or a quoted text), "@",
// and a domain of ASCII labels ending in two letters or more, or a bracketed IPv4 group.
bool isEmail(const QString& text);

// The e-mail step and the first reset step: empty, then the pattern.
Message signInEmail(const QString& text);
Message resetEmail(const QString& text);
// The personal password and the institutional credentials: only emptiness.
Message signInPassword(const QString& text);
Message userId(const QString& text);
// The e-mailed code: exactly 8 characters of any kind.
Message resetCode(const QString& text);
// The new password of a reset: 8 characters or more.
Message newPassword(const QString& text);

// The compact forms, with French messages: the e-mail of the sign-in, reset and sign-up steps;
// a new or registered password (8 characters or more); the sign-up's user name.
Message compactEmail(const QString& text);
Message compactPassword(const QString& text);
Message userName(const QString& text);

// The sign-up form.
Message firstName(const QString& text);
Message lastName(const QString& text);
Message signUpEmail(const QString& text);
// 7 to 30 characters, any characters.
Message phone(const QString& text);
// The password and its confirmation, each against the other.
Message signUpPassword(const QString& text, const QString& confirmation);
Message confirmPassword(const QString& text, const QString& password);

// The profile's changes: the new e-mail address (empty, then the pattern); the previous password
// (empty, then at least 8 characters); the new password and its confirmation (the same, then
// each against the other).
Message changedEmail(const QString& text);
Message previousPassword(const QString& text);
Message changedPassword(const QString& text, const QString& other);

// Characters as the user sees them counted (code points, not UTF-16 units).
int length(const QString& text);
} // namespace AccountFieldRules
