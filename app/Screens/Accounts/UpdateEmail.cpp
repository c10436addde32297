/*
 * First step of the e-mail change. It shows the account's present address from the
 * UserDataProvider and a field for the new address, with back and next buttons. next() validates
 * the field and, unless a request is running, starts requestCode. That asks the provider to update
 * the e-mail and, on Done, pushes the code-verification screen. userChanged() refreshes the
 * present address from the loaded record.
 */
#include "UpdateEmail.h"

#include "AccountChangeButton.h"
#include "Components/AppFonts.h"
#include "Components/CustomTextField.h"
#include "EmailVerificationComponent.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/ProfileTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

UpdateEmail::UpdateEmail(QWidget* parent)
    : AccountChangePage(QString::fromUtf8(ProfileTexts::emailUpdate), parent), m_previous(new QLabel()) {
    setObjectName(QStringLiteral("UpdateEmail"));
    const QString word = QString::fromUtf8(ProfileTexts::emailWord);
    // One prompt goes above the present-address box and a second above the new-address field.
    addPrompt(QString::fromUtf8(ProfileTexts::yourPrevious), word);
    auto* box = new QFrame();
    box->setObjectName(QStringLiteral("previousBox"));
    box->setStyleSheet(
        QStringLiteral("QFrame#previousBox { border: 1px solid #A3A3AB; border-radius: 8px; }"));
    m_previous->setObjectName(QStringLiteral("previousEmail"));
    m_previous->setTextFormat(Qt::PlainText); // the backend's address is never markup
    m_previous->setFont(AppFonts::murecho(15));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 12, 12, 12);
    boxLayout->addWidget(m_previous);
    content()->addWidget(box);
    addPrompt(QString::fromUtf8(ProfileTexts::pleaseEnterYourNew), word);

    FieldOptions options;
    options.validator = AccountFieldRules::changedEmail;
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.autofocus = true;
    m_email = new CustomTextField(options);
    m_email->setObjectName(QStringLiteral("emailField"));
    // The placeholder follows the localisation instead of being set once.
    PickedTexts::keepPlaceholder(m_email->lineEdit(), AccountTexts::emailHint);
    content()->addWidget(m_email);

    // "Back" pops this screen when it is the top route and does nothing otherwise.
    m_back = new AccountChangeButton(AccountChangeButton::Kind::Outlined, QString(), [this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->pop();
    });
    m_back->setObjectName(QStringLiteral("backButton"));
    PickedTexts::keepText(m_back, ProfileTexts::back);
    m_next = new AccountChangeButton(AccountChangeButton::Kind::Filled, QString::fromUtf8(ProfileTexts::next),
                                     [this] { next(); });
    m_next->setObjectName(QStringLiteral("nextButton"));
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    // The middles line up: the spinner's slot may stand taller than the button it holds, which it
    // keeps at its middle height.
    row->addWidget(m_back, 1, Qt::AlignVCenter);
    row->addWidget(withSpinner(m_next), 1, Qt::AlignVCenter);
    content()->addSpacing(8);
    content()->addLayout(row);
    content()->addStretch(1);
    // Called last, once m_previous exists, so the box shows the address already loaded when the
    // screen opens.
    userChanged();
}

void UpdateEmail::userChanged() {
    UserDataProvider* user = userData();
    // The provider, its record and the record's e-mail are each optional; any one missing leaves
    // the box empty.
    const bool known = user && user->userDataModel && user->userDataModel->oEmail;
    // Without a loaded record there is no address to show: the box stays empty.
    m_previous->setText(known ? QString::fromStdString(*user->userDataModel->oEmail) : QString());
}

void UpdateEmail::next() {
    // The field is validated before busy() is checked, so an invalid address still shows its
    // message while a request runs.
    if (!m_email->validate() || busy())
        return;
    // Not awaited: the coroutine continues on its own, and next() returns at once.
    requestCode(m_email->text());
}

QCoro::Task<> UpdateEmail::requestCode(QString email) {
    QPointer<UpdateEmail> self(this);
    // The update request is asked to send a code to the new address; only Change::Done moves on.
    const UserDataProvider::Change change = co_await userData()->updateEmail(email);
    // A screen closed meanwhile is not moved from.
    if (change != UserDataProvider::Change::Done || !self)
        co_return;
    if (Navigator* navigator = Navigator::ofTopRoute(self))
        navigator->push(new EmailVerificationComponent());
}
