/*
 * Shows the account's e-mail and a hidden password as two cards under the app bar, with a picture
 * filling the remaining height. Tapping a card's action builds the matching change screen and
 * pushes it. The e-mail value comes from the UserDataProvider. listen() finds that provider once
 * the widget can reach it, subscribes to its notifications, and refreshes the card on each one
 * through rebuild().
 */
#include "ShowEmailPasswordComponent.h"

#include "Components/CustomBookShelfAppBar.h"
#include "Components/ScaledPicture.h"
#include "Providers/Providers.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Navigator.h"
#include "UpdateCard.h"
#include "UpdateEmail.h"
#include "UpdatePassword.h"
#include "Utils/AppPaths.h"
#include "l10n/AccountTexts.h"
#include "l10n/ProfileTexts.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The picture at the foot of the screen, fitted into whatever room is left.
class CardScreenPicture : public QWidget {
public:
    explicit CardScreenPicture(QWidget* parent)
        : QWidget(parent),
          m_picture(new ScaledPicture(AppPaths::asset(QStringLiteral("assets/images/welcomeImage.png")),
                                      Qt::KeepAspectRatio, this)) {
        // The scaled picture may become ready after the first paint, so its ready signal schedules
        // a repaint.
        connect(m_picture, &ScaledPicture::ready, this, qOverload<>(&QWidget::update));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The picture is fitted into the whole widget rectangle on every paint, so it follows
        // resizes.
        m_picture->paint(p, rect());
    }

private:
    ScaledPicture* m_picture;
};
} // namespace

ShowEmailPasswordComponent::ShowEmailPasswordComponent(QWidget* parent)
    : ThemedPage(parent), m_appBar(new CustomBookShelfAppBar(this)) {
    setObjectName(QStringLiteral("ShowEmailPasswordComponent"));
    // The e-mail card starts empty; rebuild() fills in the address once a record is known.
    m_emailCard = new UpdateCard(
        TextPair::englishOnly(ProfileTexts::email), ProfileTexts::editEmail, QString(),
        [this] { open(new UpdateEmail()); }, this);
    m_emailCard->setObjectName(QStringLiteral("emailCard"));
    // The password card shows a fixed masked text that rebuild() never changes.
    m_passwordCard = new UpdateCard(
        AccountTexts::password, ProfileTexts::editPassword, QString::fromUtf8(ProfileTexts::hiddenPassword),
        [this] { open(new UpdatePassword()); }, this);
    m_passwordCard->setObjectName(QStringLiteral("passwordCard"));

    auto* cards = new QVBoxLayout();
    cards->setContentsMargins(20, 16, 20, 0);
    cards->setSpacing(24);
    cards->addWidget(m_emailCard);
    cards->addWidget(m_passwordCard);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_appBar);
    column->addLayout(cards);
    // Stretch factor 1 gives the picture all the height left after the app bar and cards.
    column->addWidget(new CardScreenPicture(this), 1);
    listen();
}

// Takes ownership of the screen: either the navigator receives it or it is deleted here, so it is
// not leaked when there is no top route.
void ShowEmailPasswordComponent::open(QWidget* screen) {
    if (Navigator* navigator = Navigator::ofTopRoute(this))
        navigator->push(screen);
    else
        delete screen;
}

void ShowEmailPasswordComponent::listen() {
    // The provider is looked up and connected only while m_user is empty. Repeated calls therefore
    // never connect twice, and a destroyed provider clears the QPointer so a later call looks it
    // up again.
    if (!m_user) {
        if (Providers* providers = Providers::of(this)) {
            m_user = providers->get<UserDataProvider>();
            connect(m_user, &UserDataProvider::notified, this, &ShowEmailPasswordComponent::rebuild);
        }
    }
    // The card is refreshed on every call, even when no provider has been found yet.
    rebuild();
}

// Providers::of may find nothing until the widget sits in its parent chain, so the lookup is
// retried when the parent changes and when the page is shown.
bool ShowEmailPasswordComponent::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        listen();
    return ThemedPage::event(event);
}

void ShowEmailPasswordComponent::rebuild() {
    // With no provider or no record, the card shows an empty string.
    const std::optional<UserDataModel> record = m_user ? m_user->userDataModel : std::nullopt;
    m_emailCard->setValue(record && record->oEmail ? QString::fromStdString(*record->oEmail) : QString());
}
