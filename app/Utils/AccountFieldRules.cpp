/*
 * Field checks of the account forms: each one tests emptiness first, then a length, the e-mail
 * pattern or equality with a second field, and returns the first message that applies or nothing.
 * Messages come either from a localised text's text() or from english(), which converts a plain
 * UTF-8 constant and so does not follow the localisation. Some messages join a fixed English
 * phrase to a localised word. Lengths are counted in code points through length().
 */
#include "AccountFieldRules.h"

#include "l10n/AccountTexts.h"
#include "l10n/ProfileTexts.h"

#include <QRegularExpression>

namespace {
// Turns a plain UTF-8 constant into the message, so its wording is the same in every localisation.
QString english(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

namespace AccountFieldRules {

// The pattern is compiled on the first call only and shared by every later call.
bool isEmail(const QString& text) {
    // Anchored at the true start and end (a "$" would let a final newline through); "\s" is any
    // Unicode white space, the letter ranges stay ASCII.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"re((([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})))re")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

int length(const QString& text) {
    // toUcs4 makes each surrogate pair one unit, so a single emoji counts 1 here where text.size()
    // would give 2.
    return int(text.toUcs4().size());
}

Message signInEmail(const QString& text) {
    if (text.isEmpty())
        return AccountTexts::enterEmail.text();
    // Emptiness is tested first, so an empty field shows the enter-email message rather than the
    // invalid-address one.
    if (!isEmail(text))
        return english(AccountTexts::validEmail);
    return std::nullopt;
}

Message resetEmail(const QString& text) {
    if (text.isEmpty())
        return english(AccountTexts::enterEmailEnglish);
    if (!isEmail(text))
        return english(AccountTexts::validEmail);
    return std::nullopt;
}

Message signInPassword(const QString& text) {
    if (text.isEmpty())
        return AccountTexts::enterPassword.text();
    return std::nullopt;
}

Message userId(const QString& text) {
    if (text.isEmpty())
        return english(AccountTexts::enterUserId);
    return std::nullopt;
}

Message resetCode(const QString& text) {
    const int n = length(text);
    if (n == 0)
        return english(AccountTexts::enterCode);
    // Only exactly 8 code points pass: 7 gives codeTooShort, 9 gives codeTooLong.
    if (n < 8)
        return english(AccountTexts::codeTooShort);
    if (n > 8)
        return english(AccountTexts::codeTooLong);
    return std::nullopt;
}

Message newPassword(const QString& text) {
    const int n = length(text);
    // English wording around a localised word: "Enter " followed by the current text for password.
    if (n == 0)
        return QStringLiteral("Enter ") + AccountTexts::password.text();
    // Exactly 8 code points passes, since only fewer than 8 fails.
    if (n < 8)
        return QStringLiteral("Password should be greater than 8 ") + AccountTexts::digits.text();
    return std::nullopt;
}

Message compactEmail(const QString& text) {
    if (text.isEmpty())
        return AccountTexts::enterEmail.text();
    if (!isEmail(text))
        return AccountTexts::validEmailSignUp.text();
    return std::nullopt;
}

Message compactPassword(const QString& text) {
    const int n = length(text);
    if (n == 0)
        return QStringLiteral("Enter ") + AccountTexts::password.text();
    if (n < 8)
        return QStringLiteral("Enter 8 ") + AccountTexts::digits.text();
    return std::nullopt;
}

Message userName(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("Enter ") + AccountTexts::userName.text();
    return std::nullopt;
}

Message firstName(const QString& text) {
    if (text.isEmpty())
        return english(AccountTexts::enterFirstName);
    return std::nullopt;
}

Message lastName(const QString& text) {
    if (text.isEmpty())
        return english(AccountTexts::enterLastName);
    return std::nullopt;
}

Message signUpEmail(const QString& text) {
    if (text.isEmpty())
        return english(AccountTexts::enterEmailEnglish);
    if (!isEmail(text))
        return AccountTexts::validEmailSignUp.text();
    return std::nullopt;
}

// Inclusive range on code points of any kind: 7 and 30 pass, 6 and 31 fail.
Message phone(const QString& text) {
    const int n = length(text);
    if (n == 0)
        return AccountTexts::enterPhone.text();
    if (n < 7 || n > 30)
        return AccountTexts::validPhone.text();
    return std::nullopt;
}

Message signUpPassword(const QString& text, const QString& confirmation) {
    if (text.isEmpty())
        return english(AccountTexts::enterPasswordEnglish);
    // Emptiness wins over the mismatch, so an empty password with a filled confirmation asks for
    // the password.
    if (text != confirmation)
        return english(AccountTexts::passwordsDiffer);
    return std::nullopt;
}

Message confirmPassword(const QString& text, const QString& password) {
    if (text.isEmpty())
        return english(AccountTexts::enterConfirmPassword);
    // Mirrors signUpPassword from the confirmation's side, so both fields show a message while
    // they differ.
    if (text != password)
        return english(AccountTexts::passwordsDiffer);
    return std::nullopt;
}

Message changedEmail(const QString& text) {
    if (text.isEmpty())
        return AccountTexts::enterEmail.text();
    if (!isEmail(text))
        return AccountTexts::validEmailSignUp.text();
    return std::nullopt;
}

Message previousPassword(const QString& text) {
    if (text.isEmpty())
        return AccountTexts::enterPassword.text();
    // Counted in code points, so four two-unit characters are 4, not 8, and fail.
    if (length(text) < 8)
        return ProfileTexts::enterEightDigits.text();
    return std::nullopt;
}

Message changedPassword(const QString& text, const QString& other) {
    // Reuses previousPassword's checks, so its message comes before the mismatch: two equal
    // 5-character texts still fail on length.
    if (const Message message = previousPassword(text))
        return message;
    if (text != other)
        return ProfileTexts::passwordsDiffer.text();
    return std::nullopt;
}

} // namespace AccountFieldRules
