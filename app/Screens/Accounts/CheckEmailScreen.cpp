#include "CheckEmailScreen.h"

#include "CompactButton.h"
#include "Shared/Navigator.h"
#include "VerificationCodeScreen.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

CheckEmailScreen::CheckEmailScreen(QString email, QWidget* parent)
    : CompactAccountPage(parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("CheckEmailScreen"));
    setHeading(QStringLiteral("Check your email"));
    addText(QStringLiteral("We sent you a code on your email\n") + m_emailAddress)
        ->setObjectName(QStringLiteral("sentText"));
    m_okay = CompactButton::next(
        QStringLiteral("Okay, got it"),
        [this] { Navigator::replaceRouteOf(this, new VerificationCodeScreen(m_emailAddress)); }, 1.0);
    m_okay->setObjectName(QStringLiteral("okayButton"));
    content()->addWidget(m_okay);

    // "try again " follows the sentence on its line, as a link of the same text.
    m_tryAgain = addText(QString(), false, false);
    m_tryAgain->setObjectName(QStringLiteral("tryAgainLink"));
    m_tryAgain->setTextFormat(Qt::RichText);
    // A tap target like the theme switch: no Tab focus, which nothing would show.
    m_tryAgain->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_tryAgain->setOpenExternalLinks(false);
    // Closing this screen returns to the e-mail screen, its address still typed.
    connect(m_tryAgain, &QLabel::linkActivated, this, [this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pop();
    });
    writeSpamSentence();
}

void CheckEmailScreen::changeEvent(QEvent* event) {
    CompactAccountPage::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        writeSpamSentence();
}

void CheckEmailScreen::writeSpamSentence() {
    if (!m_tryAgain)
        return;
    // The link keeps the sentence's colour, bold and underlined; the space before it does not
    // break, so that a wrapped line never begins with the link alone.
    const QString colour = m_tryAgain->palette().color(QPalette::WindowText).name();
    m_tryAgain->setText(
        QStringLiteral(
            "Did not receive the email? Check your spam filter, or&nbsp;"
            "<a href=\"#tryAgain\" style=\"color: %1; font-weight: 700; text-decoration: underline;\">"
            "try again&nbsp;</a>")
            .arg(colour));
}
