/*
 * Builds the second reset screen: a heading, a rich-text note, an envelope picture, the "Okay, got
 * it" button that pushes the third reset route, and a closing rich-text line. Nothing is sent or
 * checked; the screen only shows text and moves on when the button is tapped.
 */
#include "ResetPasswordTwoComponent.h"

#include "CompactButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

ResetPasswordTwoComponent::ResetPasswordTwoComponent(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("ResetPasswordTwoComponent"));
    setHeading(QStringLiteral("Check your email"));
    // The label starts empty and is switched to rich text before its text is set, so the &nbsp;
    // and <b> markup render instead of showing as literal characters.
    QLabel* text = addText(QString());
    text->setTextFormat(Qt::RichText);
    text->setText(
        QStringLiteral("We have sent a &nbsp;<b>password recover instructions </b>to your email. "));
    auto* picture = new QLabel();
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap envelope(AppPaths::asset(QStringLiteral("assets/images/resetpasswordtwo.png")));
    // A missing or unreadable image leaves the label without a pixmap, but the label is still
    // added, so the layout keeps its place.
    if (!envelope.isNull())
        picture->setPixmap(envelope.scaledToWidth(180, Qt::SmoothTransformation));
    content()->addWidget(picture);
    m_okay = CompactButton::next(
        QStringLiteral("Okay, got it"),
        [this] {
            if (Navigator* navigator = Navigator::ofTopRoute(this))
                navigator->pushNamed(RouteNames::resetPasswordScreenThree);
        },
        1.0);
    m_okay->setObjectName(QStringLiteral("okayButton"));
    content()->addWidget(m_okay);
    QLabel* spam = addText(QString(), false, false);
    spam->setTextFormat(Qt::RichText);
    spam->setText(QStringLiteral("Did not recieve the email? Check your spam filter, or <u>try again </u>"));
}
