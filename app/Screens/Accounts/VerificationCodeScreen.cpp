/*
 * Shows an eight-box code entry under a 120-second countdown for the e-mail it was given. Each
 * tick of the countdown runs showTime, which swaps the code boxes for the expiry text and the
 * send-again row once time is up. Next validates the code and replaces this screen with the
 * password reset, carrying the code and the e-mail. Back and the send-again link both replace it
 * with a fresh e-mail screen.
 */
#include "VerificationCodeScreen.h"

#include "CompactButton.h"
#include "Components/AppFonts.h"
#include "Components/CodeEntryField.h"
#include "Components/Countdown.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "ForgotPasswordScreen.h"
#include "ResetPasswordScreen.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"
#include "l10n/PickedTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char* const kTimeExpired = "Time has expired! Go back and enter an email again.";
}

VerificationCodeScreen::VerificationCodeScreen(QString email, QWidget* parent)
    : CompactAccountPage(parent), m_emailAddress(std::move(email)),
      m_countdown(new Countdown(seconds, this)) {
    setObjectName(QStringLiteral("VerificationCodeScreen"));
    setHeading(QStringLiteral("Verification"));
    addText(QStringLiteral("Enter a code that we sent to your email"));
    m_time = addText(QString(), true, false);
    m_time->setObjectName(QStringLiteral("remainingTime"));

    m_code = new CodeEntryField(codeLength);
    m_code->setObjectName(QStringLiteral("codeField"));
    m_code->setBoxSize(40);
    m_code->setCornerRadius(5);
    m_expiredText = new QLabel(QString::fromUtf8(kTimeExpired));
    m_expiredText->setObjectName(QStringLiteral("expiredText"));
    m_expiredText->setAlignment(Qt::AlignCenter);
    m_expiredText->setWordWrap(true);
    m_expiredText->setTextFormat(Qt::PlainText);
    // Starts hidden; showTime shows it, together with the resend row, only once the countdown
    // reports expired.
    m_expiredText->hide();

    m_back = new CompactButton(
        CompactButton::Kind::Outlined, QString(), [this] { startAgain(); }, 0.48);
    PickedTexts::keepText(m_back, AccountTexts::back);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_next = CompactButton::next(QStringLiteral("Next"), [this] { next(); });

    m_resendRow = new QWidget();
    m_resendRow->setObjectName(QStringLiteral("resendRow"));
    auto* resend = new QHBoxLayout(m_resendRow);
    resend->setContentsMargins(0, 0, 0, 0);
    resend->setSpacing(0);
    resend->addWidget(new QLabel(QStringLiteral("Did not receive the email?  ")));
    m_sendAgain = new TapArea([this] { startAgain(); });
    m_sendAgain->setObjectName(QStringLiteral("sendAgainLink"));
    m_sendAgain->setCursor(Qt::PointingHandCursor);
    auto* sendAgainText = new QLabel(QStringLiteral("Send again "), m_sendAgain);
    sendAgainText->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(QColor(Styles::accent).name()));
    auto* sendAgainRow = new QHBoxLayout(m_sendAgain);
    sendAgainRow->setContentsMargins(0, 0, 0, 0);
    sendAgainRow->addWidget(sendAgainText);
    resend->addWidget(m_sendAgain);
    resend->addStretch(1);
    m_resendRow->hide();

    content()->addWidget(m_code);
    content()->addWidget(m_expiredText);
    content()->addLayout(buttonRow(m_back, m_next));
    content()->addWidget(m_resendRow);

    connect(m_countdown, &Countdown::ticked, this, &VerificationCodeScreen::showTime);
    // Filling the time label before start keeps it from sitting empty until the first tick.
    showTime();
    m_countdown->start();
    // Deferred to the event loop so the focus is set after the constructor returns; using m_code
    // as the context drops the call if the field is destroyed first.
    QTimer::singleShot(0, m_code, [code = m_code] { code->focusFirstEmpty(); });
}

void VerificationCodeScreen::showTime() {
    m_time->setText(m_countdown->text());
    const bool expired = m_countdown->expired();
    // On expiry the field is both hidden and disabled, so typing into it stops as well as seeing
    // it.
    m_code->setVisible(!expired);
    m_code->setEnabled(!expired);
    m_expiredText->setVisible(expired);
    m_resendRow->setVisible(expired);
}

void VerificationCodeScreen::next() {
    // The checks run in order: expiry, then empty, then length, and only the first that fails
    // shows a toast. For example, five digits before expiry give the 8-digit toast, while any
    // input after expiry gives the expiry message.
    if (m_countdown->expired()) {
        ShowToast::showToast(QString::fromUtf8(kTimeExpired));
        return;
    }
    const QString code = m_code->text();
    const int length = AccountFieldRules::length(code);
    if (length == 0) {
        ShowToast::showToast(QStringLiteral("Verification code is empty"));
        return;
    }
    if (length != codeLength) {
        ShowToast::showToast(QStringLiteral("Verification code should be 8 digit"));
        return;
    }
    // Replacing this screen's route hands the code and the e-mail to the reset screen in its
    // place.
    Navigator::replaceRouteOf(this, new ResetPasswordScreen(code, m_emailAddress));
}

void VerificationCodeScreen::startAgain() {
    // Used by both Back and the send-again link; the e-mail is not carried over.
    Navigator::replaceRouteOf(this, new ForgotPasswordScreen());
}
