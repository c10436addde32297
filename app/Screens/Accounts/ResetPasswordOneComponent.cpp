/*
 * Builds a reset step that only navigates: an address field without a validator, a Back button
 * that pops the top route's navigator, and a Next button that pushes the second reset route
 * whatever the field holds. No request is made and the field's text is never read.
 */
#include "ResetPasswordOneComponent.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QLabel>
#include <QVBoxLayout>

ResetPasswordOneComponent::ResetPasswordOneComponent(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("ResetPasswordOneComponent"));
    setHeading(QStringLiteral("Reset Password"));
    QLabel* text = addText(QString());
    // The format is set before the text so the <b> tag renders as bold instead of showing
    // literally.
    text->setTextFormat(Qt::RichText);
    text->setText(
        QStringLiteral("Enter the email associated with your account and "
                       "<b>we\u2019ll send an email with instructions to reset your password. </b>"));
    FieldOptions options;
    options.hintText = QStringLiteral("Enter your email");
    m_email = new CustomTextField(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_back = new CompactButton(
        CompactButton::Kind::Outlined, QStringLiteral("Back"),
        [this] {
            if (Navigator* navigator = Navigator::ofTopRoute(this))
                navigator->pop();
        },
        0.48);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_next = CompactButton::next(QStringLiteral("Next"), [this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pushNamed(RouteNames::resetPasswordScreenTwo);
    });
    content()->addWidget(m_email);
    // Unlike the other compact steps, Next gets no spinner, since nothing is awaited here.
    content()->addLayout(buttonRow(m_back, m_next));
    setBackgroundPicture(QStringLiteral("assets/images/logintwoBackground.png"));
}
