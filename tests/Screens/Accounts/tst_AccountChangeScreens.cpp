/*
 * Drives the compact e-mail and password change screens as a user would, against the backend
 * double. Each test opens the profile, taps its pencil to reach the card screen, then follows a
 * card into its form. Countdowns read a CountdownTicks clock that init installs before the fixture
 * starts and cleanup removes only after the fixture is gone, so one tick is one advance call
 * rather than a real second. Helpers return null when the expected screen never reaches the top,
 * and tests check that before going on. Requests are counted with the fixture's PATCH counter and
 * toasts with its notice list, both cleared just before the step under test.
 */
#include "Components/CodeEntryField.h"
#include "Components/Countdown.h"
#include "Components/CountdownTicks.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomTextField.h"
#include "Components/IconTap.h"
#include "Components/TapArea.h"
#include "ProfileFixture.h"
#include "RowLevel.h"
#include "Screens/Accounts/AccountChangeButton.h"
#include "Screens/Accounts/EmailVerificationComponent.h"
#include "Screens/Accounts/ProfileComponents.h"
#include "Screens/Accounts/ProfileScreen.h"
#include "Screens/Accounts/ShowEmailPasswordComponent.h"
#include "Screens/Accounts/UpdateCard.h"
#include "Screens/Accounts/UpdateEmail.h"
#include "Screens/Accounts/UpdatePassword.h"
#include "Shared/Accounts/EyeToggle.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
// Types text one key at a time into whatever has the focus, as a user does.
void typeWhereFocused(const QString& text) {
    // Each character goes to the widget focused at that moment, so a field that moves the focus
    // after one key gets the next key in its new place; one keyClicks call for the whole text
    // would send every key to the first widget.
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        // A failed QVERIFY returns from this helper only: the test is marked failed but carries on
        // with its next line.
        QVERIFY(focused);
        QTest::keyClicks(focused, QString(c));
    }
}

// Clearing first makes the field hold exactly the given text; typing key by key lets the field see
// the same edits a user makes. An empty text leaves the field empty.
void setText(CustomTextField* field, const QString& text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}
} // namespace

// The compact e-mail change (address, then the e-mailed code within two minutes) and password change,
// driven as a user would against the backend double, with the countdowns on a clock the test moves.
class AccountChangeScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProfileFixture> f;
    // Clock that every Countdown reads during a test; cleanup resets it only after the fixture and
    // its screens are gone.
    std::unique_ptr<CountdownTicks> m_clock;

    Navigator* tab() const { return f->tab; }
    // The profile in the tab, then its pencil: the e-mail and password card screen.
    ShowEmailPasswordComponent* openCards() {
        auto* profile = new ProfileScreen();
        tab()->push(profile, {QStringLiteral("ProfileScreen"), {}});
        // QTRY macros end with a bare return on failure, which cannot compile in a function
        // returning a pointer, so the check sits in a lambda; on a timeout only the lambda
        // returns, and the helper goes on with the test already failed.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!profile->components()->isLoading(), 3000); }();
        ProfileFixture::click(profile->components()->editButton());
        // Null when the pencil did not bring the card screen to the top; callers check for that.
        return f->top<ShowEmailPasswordComponent>(tab());
    }
    UpdateEmail* openEmailChange() {
        ShowEmailPasswordComponent* cards = openCards();
        if (!cards)
            return nullptr;
        // Tapping the e-mail card's action pushes the address form over the card screen.
        cards->emailCard()->action()->tap();
        return f->top<UpdateEmail>(tab());
    }
    // Enters the address, taps Next, then polls until the code screen is on top, since the PATCH
    // answer comes back later. Returns null if it never shows within the default QTRY timeout.
    EmailVerificationComponent* requestCode(UpdateEmail* screen, const QString& address) {
        setText(screen->emailField(), address);
        screen->nextButton()->tap();
        EmailVerificationComponent* code = nullptr;
        // The assignment sits inside the condition so the value from the last poll is the one
        // returned.
        [&] { QTRY_VERIFY((code = f->top<EmailVerificationComponent>(tab())) != nullptr); }();
        return code;
    }
    UpdatePassword* openPasswordChange() {
        ShowEmailPasswordComponent* cards = openCards();
        if (!cards)
            return nullptr;
        cards->passwordCard()->action()->tap();
        return f->top<UpdatePassword>(tab());
    }
    // Only the first box is focused here; the other digits rely on the field moving the focus on
    // by itself, which typingMovesTheFocusBoxByBox checks.
    void typeCode(EmailVerificationComponent* screen, const QString& code) {
        screen->codeField()->box(0)->setFocus();
        typeWhereFocused(code);
    }

private Q_SLOTS:
    // Set once for the whole run, before any fixture builds its connectivity, so every fixture
    // starts with a monitor that reports online.
    void initTestCase() { ProfileFixture::useFakeNetwork(); }
    void init() {
        // English is set before the fixture starts, so every toast and error text compared below
        // is the English one.
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        m_clock = std::make_unique<CountdownTicks>();
        // Installed before the fixture is built, so every countdown created during the test reads
        // the test clock rather than real time.
        Countdown::setClockForTesting(m_clock.get());
        f = std::make_unique<ProfileFixture>();
        QVERIFY(f->startProfile());
        f->window.activateWindow();
        // Typing and the focus checks go through QApplication::focusWidget, so the window must be
        // active before any test types.
        QVERIFY(QTest::qWaitForWindowActive(&f->window));
    }
    void cleanup() {
        // The fixture goes first: its screens may still hold countdowns, and these must be gone
        // before the clock they read is removed.
        f.reset();
        Countdown::setClockForTesting(nullptr);
        m_clock.reset();
    }

    // --- The countdown ---------------------------------------------------------------------

    void formatTime_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("two minutes") << 120 << "02:00";
        QTest::newRow("one second less") << 119 << "01:59";
        QTest::newRow("a minute and a second") << 61 << "01:01";
        QTest::newRow("one minute") << 60 << "01:00";
        QTest::newRow("nine seconds") << 9 << "00:09";
        QTest::newRow("zero") << 0 << "00:00";
        // Minutes are not folded into hours: 3725 seconds is 62 minutes and 5 seconds, shown as
        // 62:05.
        QTest::newRow("over an hour") << 3725 << "62:05";
    }
    void formatTime() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(Countdown::formatTime(seconds), text);
    }

    // Expired turns true at zero while the countdown is still running; running turns false only on
    // the tick after zero.
    void countdownExpiresAtZeroAndStopsAtTheNextTick_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("running");
        QTest::newRow("opened") << 0 << "02:00" << false << true;
        QTest::newRow("one second") << 1 << "01:59" << false << true;
        QTest::newRow("one second left") << 119 << "00:01" << false << true;
        QTest::newRow("at zero") << 120 << "00:00" << true << true;
        QTest::newRow("the tick after") << 121 << "00:00" << true << false;
        QTest::newRow("long after") << 300 << "00:00" << true << false;
    }
    void countdownExpiresAtZeroAndStopsAtTheNextTick() {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        QFETCH(bool, expired);
        QFETCH(bool, running);
        // A two-minute countdown: 120 ticks of the test clock take it from 02:00 to 00:00.
        Countdown countdown(120);
        int seen = 0;
        // Counts ticked signals; a second start that doubled the timer would push this count above
        // the ticks advanced.
        connect(&countdown, &Countdown::ticked, this, [&seen] { ++seen; });
        countdown.start();
        countdown.start(); // started once only
        // Worked example: 300 ticks give 120 to reach zero plus one that stops it, so seen is 121
        // and no later tick counts.
        m_clock->advance(ticks);
        QCOMPARE(countdown.text(), text);
        QCOMPARE(countdown.expired(), expired);
        QCOMPARE(countdown.isRunning(), running);
        // Every tick up to the one that stops it is a change the screen shows.
        QCOMPARE(seen, std::min(ticks, 121));
    }

    // --- The e-mail change ------------------------------------------------------------------

    // "Next" shares its place with the spinner, taller than the buttons in a laptop-sized window;
    // it stands level with "Back" all the same.
    void emailChangeBackAndNextStandLevel() {
        // A laptop-sized window, where the spinner that shares Next's place is taller than the
        // buttons.
        f->window.resize(1280, 720);
        UpdateEmail* screen = openEmailChange();
        QVERIFY(screen);
        QTRY_VERIFY(screen->nextButton()->isVisible());
        // Next itself stays under 50 pixels high, so any mismatch found next comes from its
        // placement, not from its own size.
        QVERIFY(screen->nextButton()->height() < 50);
        // Empty when the two buttons stand level; otherwise a description of how they differ,
        // printed as the failure message.
        const QString mismatch = rowLevelMismatch(screen, screen->backButton(), screen->nextButton());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void emailChangeEndsOnANewProfileWithTheNewAddress() {
        UpdateEmail* screen = openEmailChange();
        QVERIFY(screen);
        // The form opens showing the account's current address.
        QCOMPARE(screen->previousEmail()->text(), BackendDouble::demoAccount().email);
        const QString address = QStringLiteral("renamed@tamsel.example");
        EmailVerificationComponent* code = requestCode(screen, address);
        QVERIFY(code);
        // The address step is one PATCH to the user record, with the key pair in the query and
        // only the new e-mail in the body.
        QCOMPARE(f->backend.lastRequest().method, QByteArray("PATCH"));
        QCOMPARE(f->backend.lastRequest().body, QByteArray("{\"email\":\"renamed@tamsel.example\"}"));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/users/me?") + f->keyPair());
        QCOMPARE(f->lastToast(),
                 QStringLiteral("Check your email: renamed@tamsel.example and fill token here"));
        // The code screen opens at two minutes with the resend row hidden until expiry.
        QCOMPARE(code->timeLabel()->text(), QStringLiteral("02:00"));
        QVERIFY(!code->resendRow()->isVisible());

        // The backend double keeps the code it would have mailed, so the test can type the right
        // one.
        const QString mailed = f->backend.lastEmailChangeCode;
        typeCode(code, mailed);
        QCOMPARE(code->codeField()->text(), mailed);
        code->submitButton()->tap();
        QTRY_COMPARE(f->lastToast(),
                     QStringLiteral("Email updated successfully! Kindly log out and log back in"));
        // The token PATCH is the second-to-last request; one more request follows it before the
        // new profile settles.
        QCOMPARE(f->backend.requests().at(f->backend.requestCount() - 2).body,
                 QByteArray("{\"token\":\"") + mailed.toUtf8() + "\"}");
        // The new profile takes the code screen's place; the screens below stay.
        QTRY_COMPARE(ProfileFixture::pageNames(tab()),
                     (QStringList{"Tab", "ProfileScreen", "ShowEmailPasswordComponent", "UpdateEmail",
                                  "ProfileScreen"}));
        // Mended: it shows the new address at once, without signing out and in.
        auto* fresh = f->top<ProfileScreen>(tab());
        QTRY_VERIFY(!fresh->components()->isLoading());
        QCOMPARE(fresh->components()->emailLabel()->text(), address);
        // The user record has finished its reload: the loader is off again.
        QVERIFY(!f->providers.get<UserDataProvider>()->loader);
        // Back from the new profile leads to the address screen, which keeps what was typed.
        tab()->pop();
        // The very same address form object is back on top, not a new one.
        QCOMPARE(f->top<UpdateEmail>(tab()), screen);
        QCOMPARE(screen->emailField()->text(), address);
        // The form's shown previous address follows the updated record.
        QCOMPARE(screen->previousEmail()->text(), address);
    }

    void addressIsCheckedBeforeAnyRequest_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // Empty input has its own message; other malformed input shares the generic one. The
        // trailing space shows that the address is not trimmed.
        QTest::newRow("empty") << ""
                               << "Enter Email";
        QTest::newRow("no domain dot") << "new@tamsel"
                                       << "Enter a valid email address";
        QTest::newRow("trailing space") << "new@tamsel.example "
                                        << "Enter a valid email address";
    }
    void addressIsCheckedBeforeAnyRequest() {
        QFETCH(QString, address);
        QFETCH(QString, message);
        UpdateEmail* screen = openEmailChange();
        QVERIFY(screen);
        // Cleared after opening the form, so the PATCH count covers only the tap under test.
        f->backend.clearRequests();
        setText(screen->emailField(), address);
        screen->nextButton()->tap();
        QCOMPARE(screen->emailField()->errorText(), message);
        // Gives any asynchronous request time to reach the backend double before counting.
        QTest::qWait(50);
        QCOMPARE(f->patches(), 0);
        QCOMPARE(f->top<UpdateEmail>(tab()), screen);
    }

    void refusedAddressStepStaysWithItsButton_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        // A 200 answer whose status field is not success is refused, even with a message that
        // reads like success; an error status shows its number in the toast.
        QTest::newRow("status not success, whatever the message")
            << 200 << QByteArray(R"({"status":"error","message":"Email updated","code":200})")
            << "Email is already used! Kindly add new email address";
        QTest::newRow("409") << 409 << QByteArray("{}") << "Something went wrong 409";
    }
    void refusedAddressStepStaysWithItsButton() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        UpdateEmail* screen = openEmailChange();
        QVERIFY(screen);
        // The 150 ms delay keeps the request pending long enough to see the busy state below.
        f->backend.setOverride(QStringLiteral("users/me"), DoubleAnswer::json(status, answer).after(150));
        f->notices->clear();
        setText(screen->emailField(), QStringLiteral("taken@tamsel.example"));
        screen->nextButton()->tap();
        // Busy: the spinner stands in for "Next" and a second tap sends nothing more.
        QVERIFY(ProfileFixture::spinnerShown(screen));
        // A second attempt while the first request is pending; the single PATCH counted below
        // shows it sent nothing.
        screen->next();
        QTRY_VERIFY(!ProfileFixture::spinnerShown(screen));
        QCOMPARE(f->toasts(), QStringList{toast});
        QCOMPARE(f->patches(), 1);
        QCOMPARE(f->top<UpdateEmail>(tab()), screen);
    }

    void codeBoxesAndSubmitChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sent");
        // Empty and short codes are refused on the screen with no request; six characters of any
        // kind go to the backend, which refuses them.
        QTest::newRow("nothing") << ""
                                 << "Verification code is empty" << false;
        QTest::newRow("five characters") << "12345"
                                         << "Verification code should be 6 digit" << false;
        // The numeric keyboard is only offered: letters typed on a keyboard are sent.
        QTest::newRow("six letters") << "abcDEF"
                                     << "Invalid verification Code" << true;
    }
    void codeBoxesAndSubmitChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, toast);
        QFETCH(bool, sent);
        EmailVerificationComponent* code = requestCode(openEmailChange(), QStringLiteral("n@tamsel.example"));
        QVERIFY(code);
        // One box per digit of the six-digit code.
        QCOMPARE(code->codeField()->boxCount(), 6);
        f->backend.clearRequests();
        f->notices->clear();
        typeCode(code, typed);
        code->submitButton()->tap();
        QTRY_COMPARE(f->toasts(), QStringList{toast});
        // Only the six-character row reaches the backend, as one PATCH.
        QCOMPARE(f->patches(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(f->backend.lastRequest().body,
                     QByteArray("{\"token\":\"") + typed.left(6).toUtf8() + "\"}");
        // A wrong code leaves the screen as it was: the boxes keep their text, the time goes on.
        QCOMPARE(f->top<EmailVerificationComponent>(tab()), code);
        // left(6) matches the six boxes, each holding one character; for the empty row it is the
        // empty string.
        QCOMPARE(code->codeField()->text(), typed.left(6));
        // The countdown keeps running after a refused code: one tick takes it from 02:00 to 01:59.
        m_clock->advance(1);
        QCOMPARE(code->timeLabel()->text(), QStringLiteral("01:59"));
    }

    void typingMovesTheFocusBoxByBox() {
        EmailVerificationComponent* code = requestCode(openEmailChange(), QStringLiteral("n@tamsel.example"));
        QVERIFY(code);
        CodeEntryField* boxes = code->codeField();
        boxes->box(0)->setFocus();
        // Types "1" to "6"; before each key the focus must already be on box i, moved there by the
        // previous key.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(QApplication::focusWidget(), boxes->box(i));
            typeWhereFocused(QString::number(i + 1));
        }
        // The last box keeps the focus.
        QCOMPARE(QApplication::focusWidget(), boxes->box(5));
        // Clearing the third box moves back to the second.
        boxes->box(2)->setFocus();
        QTest::keyClick(boxes->box(2), Qt::Key_Backspace);
        QCOMPARE(boxes->box(2)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), boxes->box(1));
        // Boxes 1, 2, 4, 5 and 6 still hold 1, 2, 4, 5 and 6 and box 3 is empty, so the joined
        // text is the five digits "12456".
        QCOMPARE(boxes->text(), QStringLiteral("12456"));
    }

    void expiryClosesTheBoxesAndSendAgainGoesBackToTheAddress() {
        UpdateEmail* address = openEmailChange();
        QVERIFY(address);
        EmailVerificationComponent* code = requestCode(address, QStringLiteral("late@tamsel.example"));
        QVERIFY(code);
        // A partial code, showing that expiry does not depend on what the boxes hold.
        typeCode(code, QStringLiteral("123"));
        // 119 ticks leave one second: 00:01, boxes still open and the resend row still hidden.
        m_clock->advance(119);
        QCOMPARE(code->timeLabel()->text(), QStringLiteral("00:01"));
        QVERIFY(code->codeField()->isEnabled());
        QVERIFY(!code->resendRow()->isVisible());
        // The 120th tick reaches zero: the boxes close and the resend row appears.
        m_clock->advance(1);
        QCOMPARE(code->timeLabel()->text(), QStringLiteral("00:00"));
        QVERIFY(!code->codeField()->isEnabled());
        QVERIFY(code->resendRow()->isVisible());
        // Whatever the boxes hold, "Submit" only answers that the time is up.
        f->backend.clearRequests();
        f->notices->clear();
        code->submitButton()->tap();
        // Checked without waiting: the expiry answer is shown at once, and no request follows.
        QCOMPARE(f->toasts(), QStringList{"Time has expired! Go back and enter an email again."});
        QTest::qWait(50);
        QCOMPARE(f->patches(), 0);

        // QPointer turns null when the expired code screen is destroyed, which the test waits for
        // below.
        QPointer<EmailVerificationComponent> expired(code);
        // Send again returns to the same address form, which still holds the address typed before.
        ProfileFixture::click(code->sendAgain());
        QCOMPARE(f->top<UpdateEmail>(tab()), address);
        QCOMPARE(address->emailField()->text(), QStringLiteral("late@tamsel.example"));
        // A new request opens a new code screen whose time starts again.
        EmailVerificationComponent* again = requestCode(address, address->emailField()->text());
        QVERIFY(again);
        // The expired code screen does not remain once the new one is shown.
        QTRY_VERIFY(expired.isNull());
        // The clock has already moved 120 ticks, yet the new screen shows 02:00: each countdown
        // counts from its own start.
        QCOMPARE(again->timeLabel()->text(), QStringLiteral("02:00"));
        QVERIFY(again->codeField()->isEnabled());
    }

    void leavingTheCodeScreenStopsItsCountdown() {
        EmailVerificationComponent* code = requestCode(openEmailChange(), QStringLiteral("n@tamsel.example"));
        QVERIFY(code);
        // Guarded pointer: the countdown is expected to be destroyed with its screen.
        QPointer<Countdown> countdown = code->countdown();
        QVERIFY(countdown->isRunning());
        // Leaving through the app bar's back button, as a user does.
        code->appBar()->backButton()->click();
        QTRY_VERIFY(countdown.isNull());
        QVERIFY(f->top<UpdateEmail>(tab()));
    }

    void codeScreenClosedDuringTheRequestIsNotMovedFrom() {
        EmailVerificationComponent* code = requestCode(openEmailChange(), QStringLiteral("n@tamsel.example"));
        QVERIFY(code);
        // The token answer is delayed 200 ms so the code screen can be popped while the request is
        // still pending.
        f->backend.setOverride(QStringLiteral("users/me"),
                               DoubleAnswer::json(200, R"({"status":"success"})").after(200), 1);
        typeCode(code, f->backend.lastEmailChangeCode);
        code->submitButton()->tap();
        // Popped before the answer arrives.
        tab()->pop();
        // The loader turning off marks the request as finished; the extra wait below lets any late
        // navigation happen before the stack is checked.
        QTRY_VERIFY(!f->providers.get<UserDataProvider>()->loader);
        QTest::qWait(50);
        // No new profile was pushed after the code screen was gone; the stack ends at the address
        // form.
        QCOMPARE(ProfileFixture::pageNames(tab()),
                 (QStringList{"Tab", "ProfileScreen", "ShowEmailPasswordComponent", "UpdateEmail"}));
    }

    // --- The password change ----------------------------------------------------------------

    void passwordRulesOnTheForm_data() {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages");
        const QString differ = QStringLiteral("Password and Confirm Password doesn't match");
        // Each row lists the three messages in field order: previous, new, confirmation; an empty
        // string means no error on that field.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << QStringList{"Enter Password", "Enter Password", "Enter Password"};
        QTest::newRow("equal but seven long")
            << "previous1"
            << "1234567"
            << "1234567" << QStringList{"", "Enter 8 digits", "Enter 8 digits"};
        // Only the last character differs, and both new-password fields show the mismatch message.
        QTest::newRow("last character differs") << "previous1"
                                                << "abcdefgh"
                                                << "abcdefgX" << QStringList{"", differ, differ};
        // The previous password has seven characters, so only it shows the length message.
        QTest::newRow("previous too short") << "seven77"
                                            << "abcdefgh"
                                            << "abcdefgh" << QStringList{"Enter 8 digits", "", ""};
    }
    void passwordRulesOnTheForm() {
        QFETCH(QString, previous);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        UpdatePassword* screen = openPasswordChange();
        QVERIFY(screen);
        f->backend.clearRequests();
        setText(screen->field(UpdatePassword::Previous), previous);
        setText(screen->field(UpdatePassword::New), fresh);
        setText(screen->field(UpdatePassword::Confirmation), confirmation);
        // Nothing is checked while typing.
        QVERIFY(!screen->field(UpdatePassword::New)->hasError());
        // Validation runs on this tap, not while typing.
        screen->updateButton()->tap();
        QStringList shown;
        for (auto which : {UpdatePassword::Previous, UpdatePassword::New, UpdatePassword::Confirmation})
            shown << screen->field(which)->errorText();
        QCOMPARE(shown, messages);
        QTest::qWait(50);
        // No row sends a request, even when only one field is wrong.
        QCOMPARE(f->patches(), 0);
    }

    void eachEyeShowsItsOwnFieldOnly() {
        UpdatePassword* screen = openPasswordChange();
        QVERIFY(screen);
        // Reads a field's echo mode: Password hides the text, Normal shows it.
        const auto echo = [screen](UpdatePassword::Field which) {
            return screen->field(which)->lineEdit()->echoMode();
        };
        // Mended: every password starts hidden.
        for (auto which : {UpdatePassword::Previous, UpdatePassword::New, UpdatePassword::Confirmation}) {
            QCOMPARE(echo(which), QLineEdit::Password);
            QVERIFY(screen->eye(which)->showsHidden());
        }
        // The confirmation's eye shows only the confirmation; the other two stay hidden, and a
        // second click hides it again.
        ProfileFixture::click(screen->eye(UpdatePassword::Confirmation));
        QCOMPARE(echo(UpdatePassword::Confirmation), QLineEdit::Normal);
        QVERIFY(!screen->eye(UpdatePassword::Confirmation)->showsHidden());
        QCOMPARE(echo(UpdatePassword::Previous), QLineEdit::Password);
        QCOMPARE(echo(UpdatePassword::New), QLineEdit::Password);
        ProfileFixture::click(screen->eye(UpdatePassword::Confirmation));
        QCOMPARE(echo(UpdatePassword::Confirmation), QLineEdit::Password);
    }

    void passwordChangeOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        // Status 0 sets no override, so the backend double gives its own answer and takes the
        // change; the other rows answer with a delay of 100 ms.
        QTest::newRow("taken") << 0 << QByteArray() << "Password updated successfully" << true;
        QTest::newRow("status text") << 200 << QByteArray(R"({"status":"Mismatch","data":[]})")
                                     << "Mismatch: wrong password" << false;
        QTest::newRow("400") << 400 << QByteArray("{}") << "Something went wrong 400" << false;
    }
    void passwordChangeOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        UpdatePassword* screen = openPasswordChange();
        QVERIFY(screen);
        if (status)
            f->backend.setOverride(QStringLiteral("users/me"), DoubleAnswer::json(status, answer).after(100));
        // The account's real password, so the taken row is accepted by the backend double.
        const QString previous = BackendDouble::demoAccount().password;
        setText(screen->field(UpdatePassword::Previous), previous);
        setText(screen->field(UpdatePassword::New), QStringLiteral("Fresh#Pass9"));
        setText(screen->field(UpdatePassword::Confirmation), QStringLiteral("Fresh#Pass9"));
        // Cleared after typing, so only the update's own request and toast are counted.
        f->backend.clearRequests();
        f->notices->clear();
        screen->updateButton()->tap();
        // The spinner replaces the button as soon as it is tapped.
        QVERIFY(ProfileFixture::spinnerShown(screen));
        QTRY_COMPARE(f->toasts(), QStringList{toast});
        QCOMPARE(f->patches(), 1);
        // One PATCH carrying the previous password and the new one; the confirmation is not sent.
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"password\":\"") + previous.toUtf8() + "\",\"new_password\":\"Fresh#Pass9\"}");
        // The loader is off again in every outcome.
        QVERIFY(!f->providers.get<UserDataProvider>()->loader);
        if (closes) {
            // On success the form closes back to the card screen and the backend's stored password
            // changes.
            QTRY_VERIFY(f->top<ShowEmailPasswordComponent>(tab()));
            QCOMPARE(f->backend.users[0].password, QStringLiteral("Fresh#Pass9"));
            return;
        }
        // Every failure leaves the form filled, its button back.
        QCOMPARE(f->top<UpdatePassword>(tab()), screen);
        QVERIFY(!ProfileFixture::spinnerShown(screen));
        QCOMPARE(screen->field(UpdatePassword::Previous)->text(), previous);
        QCOMPARE(screen->field(UpdatePassword::Confirmation)->text(), QStringLiteral("Fresh#Pass9"));
    }
};

TDL_TEST_MAIN(AccountChangeScreensTest)
#include "tst_AccountChangeScreens.moc"
