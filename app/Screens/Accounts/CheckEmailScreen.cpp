#include "CheckEmailScreen.h"

#include "CompactButton.h"
#include "Components/TapArea.h"
#include "Shared/Navigator.h"
#include "VerificationCodeScreen.h"

#include <QHBoxLayout>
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

    QLabel* spam =
        addText(QStringLiteral("Did not receive the email? Check your spam filter, or "), false, false);
    // Closing this screen returns to the e-mail screen, its address still typed.
    m_tryAgain = new TapArea([this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pop();
    });
    m_tryAgain->setObjectName(QStringLiteral("tryAgainLink"));
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    auto* link = new QLabel(QStringLiteral("try again "), m_tryAgain);
    QFont font = spam->font();
    font.setBold(true);
    font.setUnderline(true);
    link->setFont(font);
    auto* linkRow = new QHBoxLayout(m_tryAgain);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->addWidget(link);
    content()->addWidget(m_tryAgain, 0, Qt::AlignLeft);
}
