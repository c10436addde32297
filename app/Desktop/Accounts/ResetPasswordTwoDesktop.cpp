/*
 * Builds the e-mail confirmation page of the password reset and decides where it leads. The Okay
 * button replaces this page with the code entry when an address is known, and with the first step
 * otherwise. The underlined link pops the top route, which goes back one step.
 */
#include "ResetPasswordTwoDesktop.h"

#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "ResetPasswordOneDesktop.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Navigator.h"
#include "VerificationCodeDesktopScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResetPasswordTwoDesktop::ResetPasswordTwoDesktop(std::optional<QString> email, QWidget* parent)
    : AccountFormPage(true, parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("ResetPasswordTwoDesktop"));
    setTexts(QStringLiteral("Check your email"), QString(), QString());
    addText(QStringLiteral("We have sent a password recover instructions to your email."));
    m_okay = new FormButton(
        FormButton::Kind::Filled, QStringLiteral("Okay, got it"), [this] { okay(); }, 0.25);
    m_okay->setObjectName(QStringLiteral("okayButton"));
    content()->addSpacing(8);
    content()->addWidget(m_okay);
    addText(QStringLiteral("Did not receive the email? Check your spam filter, "));
    // Pops only when a navigator is found for the top route; otherwise the tap does nothing.
    m_tryAgain = new TapArea([this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pop();
    });
    m_tryAgain->setObjectName(QStringLiteral("tryAgainLink"));
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    auto* link = addText(QStringLiteral("or try again"));
    link->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: underline;").arg(QColor(Styles::accent).name()));
    // The link label is re-parented into the tap area and laid out there in a zero-margin row, so
    // clicks on the text reach the tap area, which is then added left-aligned to the content.
    auto* linkRow = new QHBoxLayout(m_tryAgain);
    linkRow->setContentsMargins(0, 0, 0, 0);
    link->setParent(m_tryAgain);
    linkRow->addWidget(link);
    content()->addWidget(m_tryAgain, 0, Qt::AlignLeft);
}

void ResetPasswordTwoDesktop::okay() {
    Navigator* navigator = Navigator::ofTopRoute(this);
    if (!navigator)
        return;
    // Opened without an address (by its route name), the flow starts again at the address.
    if (!m_emailAddress || m_emailAddress->isEmpty())
        navigator->pushReplacement(new ResetPasswordOneDesktop());
    else
        navigator->pushReplacement(new VerificationCodeDesktopScreen(*m_emailAddress));
}
