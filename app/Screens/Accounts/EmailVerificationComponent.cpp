/*
 * Runs the e-mail verification step on an AccountChangePage: a countdown shown in the time label,
 * a code field of codeLength boxes, a Submit button in a spinner slot and a "send again" row. Each
 * countdown tick goes to showTime, which disables the code field and reveals the resend row once
 * time runs out. submit checks expiry, an empty code and the code length, showing a toast for
 * each, then the busy flag, and starts confirm. confirm awaits the user-data provider and replaces
 * this route with the profile on success.
 */
#include "EmailVerificationComponent.h"

#include "AccountChangeButton.h"
#include "Components/AppFonts.h"
#include "Components/CodeEntryField.h"
#include "Components/Countdown.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "ProfileScreen.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Navigator.h"
#include "l10n/ProfileTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

EmailVerificationComponent::EmailVerificationComponent(QWidget* parent)
    : AccountChangePage(QString::fromUtf8(ProfileTexts::verification), parent),
      m_countdown(new Countdown(secondsToType, this)), m_time(new QLabel()),
      m_code(new CodeEntryField(codeLength)), m_resendRow(new QWidget()) {
    setObjectName(QStringLiteral("EmailVerificationComponent"));
    auto* sent = new QLabel(QString::fromUtf8(ProfileTexts::codeSent));
    sent->setWordWrap(true);
    sent->setFont(AppFonts::outfit(16));
    sent->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    content()->addWidget(sent);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setFont(AppFonts::outfit(20, QFont::Bold));
    m_time->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::orange).name()));
    content()->addWidget(m_time);

    m_code->setObjectName(QStringLiteral("codeField"));
    m_code->setBoxSize(0); // six boxes share the width
    for (int i = 0; i < m_code->boxCount(); ++i)
        // The numeric keyboard is only offered: a letter typed on a keyboard is taken.
        m_code->box(i)->setInputMethodHints(m_code->box(i)->inputMethodHints() | Qt::ImhPreferNumbers);
    content()->addWidget(m_code);

    m_submit = new AccountChangeButton(AccountChangeButton::Kind::Filled,
                                       QString::fromUtf8(ProfileTexts::submit), [this] { submit(); });
    m_submit->setObjectName(QStringLiteral("submitButton"));
    content()->addSpacing(8);
    content()->addWidget(withSpinner(m_submit));

    m_resendRow->setObjectName(QStringLiteral("resendRow"));
    auto* didNot = new QLabel(QString::fromUtf8(ProfileTexts::didNotReceive));
    didNot->setFont(AppFonts::outfit(15));
    m_sendAgain = new TapArea([this] {
        // Back to the address, which the field still holds.
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pop();
    });
    m_sendAgain->setObjectName(QStringLiteral("sendAgain"));
    m_sendAgain->setCursor(Qt::PointingHandCursor);
    auto* again = new QLabel(QString::fromUtf8(ProfileTexts::sendAgain), m_sendAgain);
    again->setFont(AppFonts::outfit(15, QFont::Bold));
    again->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* againLayout = new QHBoxLayout(m_sendAgain);
    againLayout->setContentsMargins(0, 0, 0, 0);
    againLayout->addWidget(again);
    auto* resend = new QHBoxLayout(m_resendRow);
    resend->setContentsMargins(0, 0, 0, 0);
    resend->addStretch(1);
    resend->addWidget(didNot);
    resend->addWidget(m_sendAgain);
    resend->addStretch(1);
    content()->addWidget(m_resendRow);
    content()->addStretch(1);

    connect(m_countdown, &Countdown::ticked, this, &EmailVerificationComponent::showTime);
    // Runs once before start, so the label shows the full time and the resend row is hidden from
    // the first frame.
    showTime();
    m_countdown->start();
}

void EmailVerificationComponent::showTime() {
    m_time->setText(m_countdown->text());
    const bool expired = m_countdown->expired();
    // After expiry no more code can be typed; only the resend row leads on.
    m_code->setEnabled(!expired);
    m_resendRow->setVisible(expired);
}

void EmailVerificationComponent::submit() {
    // Expiry is checked first, so an expired countdown reports the time-out even for an empty or
    // short code.
    if (m_countdown->expired()) {
        ShowToast::showToast(QString::fromUtf8(ProfileTexts::timeExpired));
        return;
    }
    const QString code = m_code->text();
    if (code.isEmpty()) {
        ShowToast::showToast(QString::fromUtf8(ProfileTexts::codeEmpty));
        return;
    }
    // A partly filled field, e.g. three of six boxes, gets this toast rather than a request.
    if (code.size() != codeLength) {
        ShowToast::showToast(QString::fromUtf8(ProfileTexts::codeNotSix));
        return;
    }
    // Checked after the input rules, so a repeated tap during a request starts nothing and shows
    // no toast.
    if (busy())
        return;
    // Started and not awaited; submit returns at the first suspension.
    confirm(code);
}

QCoro::Task<> EmailVerificationComponent::confirm(QString code) {
    QPointer<EmailVerificationComponent> self(this);
    // Any outcome other than Done leaves this screen in place with the code still typed.
    const UserDataProvider::Change change = co_await userData()->emailVerificationCodeModel(code);
    // The new profile takes this screen's place (the screens below stay); a screen closed or
    // covered meanwhile is not moved from.
    if (change == UserDataProvider::Change::Done && self)
        Navigator::replaceRouteOf(self, new ProfileScreen());
}
