/*
 * Checks AccountFieldRules: the isEmail pattern and the per-field rules, each of which maps a text
 * to an optional message, with none when the text passes. Rule holds a single-text rule and is
 * registered as a metatype so it can sit in a QTest data column. messageOf switches the
 * process-wide localisation, runs the rule, and then puts English back. The rules for paired
 * passwords take the other field as a second argument; lambdas bind that argument so these rules
 * fit the same single-text shape. The rows fix each message text exactly under English and under
 * French.
 */
#include "TestEnvironment.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"

#include <QtTest>

#include <functional>

using Rule = std::function<AccountFieldRules::Message(const QString&)>;
// QTest::addColumn and QFETCH need the type known to the meta-type system; without this the Rule
// column does not compile.
Q_DECLARE_METATYPE(Rule)

namespace {
// The message of a rule under a localisation; "" when the text passes.
QString messageOf(const Rule& rule, const QString& text, bool french) {
    // The rule's message is taken from whichever localisation is current when it runs, so the
    // localisation is set before the call.
    if (french)
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
    else
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    const AccountFieldRules::Message message = rule(text);
    // English is put back after each call, so the next row and any other test start from English
    // whatever the last row used.
    AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    // A passing text gives nullopt, which becomes a null QString. That compares equal to the rows'
    // "" and to the null `none`.
    return message.value_or(QString());
}

// A field's rule and a text, with the English and the French message ("" for none).
void row(const char* name, Rule rule, const QString& text, const QString& english, const QString& french) {
    // The values must follow the column order declared in fieldMessages_data: rule, text, English,
    // French.
    QTest::newRow(name) << rule << text << english << french;
}
} // namespace

class AccountFieldRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // By these rows, a valid address has ASCII letters only in the domain. Its last label has two
    // or more letters and no digits. A bracketed IPv4 literal needs exactly four number groups.
    // The local part may be quoted or accented. Whitespace anywhere, a double dot, or a second '@'
    // makes the address invalid.
    void emailPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "demo@tamsel.example" << true;
        QTest::newRow("capitals anywhere") << "Demo.User@Tamsel.EXAMPLE" << true;
        QTest::newRow("plus and digits") << "a+1@x-y.co" << true;
        QTest::newRow("bracketed IPv4 domain") << "user@[192.168.1.20]" << true;
        QTest::newRow("quoted local part") << "\"odd name\"@x.org" << true;
        QTest::newRow("accented local part") << QStringLiteral("andr\u00E9@x.org") << true;
        QTest::newRow("two-letter last label") << "a@b.io" << true;
        QTest::newRow("one-letter last label") << "a@b.c" << false;
        QTest::newRow("no dot after @") << "a@localhost" << false;
        QTest::newRow("accented domain") << QStringLiteral("a@caf\u00E9.fr") << false;
        QTest::newRow("two dots in a row") << "a..b@x.org" << false;
        QTest::newRow("leading space") << " a@x.org" << false;
        QTest::newRow("trailing space") << "a@x.org " << false;
        QTest::newRow("no-break space inside") << QStringLiteral("a\u00A0b@x.org") << false;
        // The whole text has to match: a final newline is not absorbed as line-end.
        QTest::newRow("mended: trailing newline") << "a@x.org\n" << false;
        QTest::newRow("two @") << "a@b@x.org" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digits in last label") << "a@x.c0m" << false;
        // "[1.2.3.4.5]" has five groups, one more than an IPv4 literal allows.
        QTest::newRow("five number groups") << "a@[1.2.3.4.5]" << false;
    }
    void emailPattern() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(AccountFieldRules::isEmail(text), valid);
    }

    void fieldMessages_data() {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        using namespace AccountFieldRules;
        // A null QString stands for no message and matches what messageOf returns for a passing
        // text.
        const QString none;
        const QString validEmail = QStringLiteral("Enter a valid email address");

        // The e-mail step.
        row("sign-in e-mail empty", signInEmail, "", "Enter Email", QStringLiteral("Entrer l'e-mail"));
        // "a@b" fails because the domain has no dot. The rows record each French message exactly
        // as the rule gives it, and for several fields that is the English text.
        row("sign-in e-mail invalid", signInEmail, "a@b", validEmail, validEmail);
        row("sign-in e-mail valid", signInEmail, "a@b.org", none, none);
        // The personal password and the institutional credentials.
        row("sign-in password empty", signInPassword, "", "Enter Password", "Entrer le mot de passe");
        // A password of spaces passes: this rule tests only for empty text, not for blank text.
        row("sign-in password of spaces", signInPassword, "   ", none, none);
        row("user id empty", userId, "", "Enter User ID", "Enter User ID");
        row("user id of spaces", userId, "  ", none, none);
        // The reset steps.
        row("mended: reset e-mail empty", resetEmail, "", "Enter Email", "Enter Email");
        row("reset e-mail invalid", resetEmail, "a@b.c", validEmail, validEmail);
        // The e-mail rule sees the text untrimmed, so the trailing space makes a valid address
        // fail.
        row("reset e-mail with a trailing space", resetEmail, "a@b.org ", validEmail, validEmail);
        row("code empty", resetCode, "", "Enter Code", "Enter Code");
        row("code of 7", resetCode, "1234567", "Your code is less than 8 digits",
            "Your code is less than 8 digits");
        // A code must be exactly 8 characters of any kind. Seven gives the "less than" message and
        // nine gives the "greater than" message.
        row("code of 8 with letters", resetCode, "12ab56CD", none, none);
        row("code of 9", resetCode, "123456789", "Your code is greater than 8 digits",
            "Your code is greater than 8 digits");
        row("new password empty", newPassword, "", "Enter Password", "Enter Mot de passe");
        row("new password of 7", newPassword, "1234567", "Password should be greater than 8 digits",
            "Password should be greater than 8 chiffres");
        // Eight characters is the smallest new password that passes; seven is refused.
        row("new password of 8", newPassword, "12345678", none, none);
        // The profile's changes.
        row("changed e-mail empty", changedEmail, "", "Enter Email", QStringLiteral("Entrer l'e-mail"));
        row("changed e-mail invalid", changedEmail, "new@x", validEmail, "Entrez une adresse mail valide");
        row("changed e-mail valid", changedEmail, "new@x.org", none, none);
        row("previous password empty", previousPassword, "", "Enter Password", "Entrer le mot de passe");
        row("previous password of 7", previousPassword, "1234567", "Enter 8 digits", "Entrer 8 chiffres");
        row("previous password of 8 letters", previousPassword, "abcdefgh", none, none);
        // Length is counted in characters, not digits. Eight spaces pass, while seven accented
        // letters (seven QChars) fail with the "8 digits" message.
        row("previous password of 8 spaces", previousPassword, "        ", none, none);
        row("previous password of 7 accented letters", previousPassword, QStringLiteral("ééééééé"),
            "Enter 8 digits", "Entrer 8 chiffres");
        // The sign-up form.
        row("first name empty", firstName, "", "Enter First Name", "Enter First Name");
        row("first name blank", firstName, " ", none, none);
        row("last name empty", lastName, "", "Enter Last Name", "Enter Last Name");
        row("sign-up e-mail empty", signUpEmail, "", "Enter Email", "Enter Email");
        row("sign-up e-mail invalid", signUpEmail, "x@y", validEmail, "Entrez une adresse mail valide");
        row("phone empty", phone, "", "Enter Phone Number", QStringLiteral("Entrer le numéro de téléphone"));
        row("phone of 6", phone, "123456", "Enter Valid Phone Number",
            QStringLiteral("Entrer un numéro de téléphone valide"));
        row("phone of 7", phone, "1234567", none, none);
        // Phone texts pass from 7 to 30 characters inclusive, so 6 and 31 fail. Letters and
        // accented letters pass too, which shows that length alone decides.
        row("phone of 30", phone, QString(30, QLatin1Char('9')), none, none);
        row("phone of 31", phone, QString(31, QLatin1Char('9')), "Enter Valid Phone Number",
            QStringLiteral("Entrer un numéro de téléphone valide"));
        row("phone of letters", phone, "call me now", none, none);
        row("phone of 7 accented letters", phone, QStringLiteral("ééééééé"), none, none);
    }
    void fieldMessages() {
        QFETCH(Rule, rule);
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, french);
        QCOMPARE(messageOf(rule, text, false), english);
        QCOMPARE(messageOf(rule, text, true), french);
    }

    // signUpPassword checks the password against the confirmation, and confirmPassword checks the
    // confirmation against the password.
    void signUpPasswords_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordMessage");
        QTest::addColumn<QString>("confirmationMessage");
        const QString differ = QStringLiteral("Password and confirm password do not match");
        QTest::newRow("mended: both empty") << ""
                                            << ""
                                            << "Enter Password"
                                            << "Enter confirm Password";
        QTest::newRow("one character differs") << "secret1"
                                               << "secret2" << differ << differ;
        // A filled password against an empty confirmation is a mismatch. The empty confirmation
        // itself gets its own empty-field message, not the mismatch.
        QTest::newRow("confirmation empty") << "secret"
                                            << "" << differ << "Enter confirm Password";
        // A single matching character passes: sign-up sets no minimum length.
        QTest::newRow("a single character matches") << "x"
                                                    << "x"
                                                    << ""
                                                    << "";
    }
    void signUpPasswords() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordMessage);
        QFETCH(QString, confirmationMessage);
        // Both localisations must give the same English texts for these two rules.
        for (bool french : {false, true}) {
            // The lambdas capture the other field by reference. The text under test goes in as the
            // first argument, the way messageOf calls every rule.
            QCOMPARE(messageOf(
                         [&](const QString& t) { return AccountFieldRules::signUpPassword(t, confirmation); },
                         password, french),
                     passwordMessage);
            QCOMPARE(
                messageOf([&](const QString& t) { return AccountFieldRules::confirmPassword(t, password); },
                          confirmation, french),
                confirmationMessage);
        }
    }

    // The new password and its confirmation of the password change, each checked against the other.
    void passwordChange_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordMessage");
        QTest::addColumn<QString>("confirmationMessage");
        // The mismatch text here differs from the sign-up one, so the two rows cannot share a
        // constant.
        const QString differ = QStringLiteral("Password and Confirm Password doesn't match");
        const QString short8 = QStringLiteral("Enter 8 digits");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Enter Password"
                                    << "Enter Password";
        QTest::newRow("equal but 7 long") << "1234567"
                                          << "1234567" << short8 << short8;
        // Equal length and equal up to the last character is still a mismatch on both sides.
        QTest::newRow("8 long, last character differs") << "abcdefgh"
                                                        << "abcdefgX" << differ << differ;
        // Each side checks its own length before comparing. "abc" has 3 characters, which is under
        // 8, so it gets "Enter 8 digits". "abcdefgh" passes the length check and then differs from
        // "abc", so it gets the mismatch.
        QTest::newRow("confirmation short, password long") << "abcdefgh"
                                                           << "abc" << differ << short8;
        QTest::newRow("case differs") << "Password"
                                      << "password" << differ << differ;
        // The trailing space is not trimmed. It makes the texts 9 and 8 characters long, so they
        // differ.
        QTest::newRow("trailing space is a character") << "abcdefgh "
                                                       << "abcdefgh" << differ << differ;
        QTest::newRow("8 equal, no digits needed") << "abcdefgh"
                                                   << "abcdefgh"
                                                   << ""
                                                   << "";
    }
    void passwordChange() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordMessage);
        QFETCH(QString, confirmationMessage);
        // One function, changedPassword, serves both fields; the checks only swap which text is
        // tested and which it is compared to.
        QCOMPARE(
            messageOf([&](const QString& t) { return AccountFieldRules::changedPassword(t, confirmation); },
                      password, false),
            passwordMessage);
        QCOMPARE(messageOf([&](const QString& t) { return AccountFieldRules::changedPassword(t, password); },
                           confirmation, false),
                 confirmationMessage);
        // The French messages stand in the same places.
        const bool frenchMismatch =
            messageOf([&](const QString& t) { return AccountFieldRules::changedPassword(t, confirmation); },
                      password, true) ==
            QStringLiteral("Le mot de passe et la confirmation du mot de passe ne correspondent pas");
        // Only the French mismatch text is compared. It must appear on the password side exactly
        // in the rows where the English expects a mismatch.
        QCOMPARE(frenchMismatch, passwordMessage.startsWith(QLatin1String("Password and")));
    }
};

TDL_TEST_GUILESS_MAIN(AccountFieldRulesTest)
#include "tst_AccountFieldRules.moc"
