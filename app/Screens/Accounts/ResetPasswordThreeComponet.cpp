/*
 * Builds the third reset screen: a heading, two password fields with hints, and a row holding
 * "Save" and "Next" over a background picture. Neither button reads or checks the fields. Each one
 * only asks the screen's top-route navigator to open a named route: sign-in for "Save" and the
 * main shell for "Next".
 */
#include "ResetPasswordThreeComponet.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QVBoxLayout>

namespace {
// When Navigator::ofTopRoute finds no navigator for the screen, the tap does nothing.
void openNamed(QWidget* screen, const QString& name) {
    if (Navigator* navigator = Navigator::ofTopRoute(screen))
        navigator->pushNamed(name);
}
} // namespace

ResetPasswordThreeComponet::ResetPasswordThreeComponet(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("ResetPasswordThreeComponet"));
    setHeading(QStringLiteral("Create new password"));
    FieldOptions first;
    first.hintText = QStringLiteral("New password");
    m_newPassword = new CustomTextField(first);
    m_newPassword->setObjectName(QStringLiteral("newPasswordField"));
    FieldOptions second;
    second.hintText = QStringLiteral("Confirm password");
    m_confirm = new CustomTextField(second);
    m_confirm->setObjectName(QStringLiteral("confirmPasswordField"));
    // The fields are never passed to the callback, so saving sends no password anywhere.
    m_save = new CompactButton(
        CompactButton::Kind::Outlined, QStringLiteral("Save"),
        [this] { openNamed(this, RouteNames::signInScreen); }, 0.48);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_next = CompactButton::next(QStringLiteral("Next"),
                                 [this] { openNamed(this, RouteNames::bottomNavigationBarScreen); });
    // The widgets are added in display order: the two fields, then the button row.
    content()->addWidget(m_newPassword);
    content()->addWidget(m_confirm);
    content()->addLayout(buttonRow(m_save, m_next));
    setBackgroundPicture(QStringLiteral("assets/images/logintwoBackground.png"));
}
