/*
 * Draws the welcome page: the logo, the welcome picture, the localised greeting, the product name
 * in orange, and a Get Started button that goes to the sign-in route through replaceRouteOf. A
 * background image runs along the bottom. windowResized fits the fonts, the picture and the button
 * width to the window, and paintEvent draws the background.
 */
#include "OnboardingComponent.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/CustomButton.h"
#include "Components/Styles.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

OnboardingComponent::OnboardingComponent(QWidget* parent)
    : SizedWidget(parent),
      m_background(AppPaths::asset(QStringLiteral("assets/images/welcomeBackground.png"))),
      m_picture(new QLabel(this)), m_welcome(new QLabel(this)),
      m_product(new QLabel(QStringLiteral("Tamsel Digital Library"), this)) {
    PickedTexts::keepText(m_welcome, {"Welcome to", "Bienvenue à"});
    m_welcome->setAlignment(Qt::AlignCenter);
    m_product->setAlignment(Qt::AlignCenter);
    m_product->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::orange).name()));
    m_picture->setAlignment(Qt::AlignCenter);
    // The Ignored policy lets the label shrink below its pixmap, so the layout gives it the
    // stretch space instead of growing.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_getStarted = new CustomButton(
        QColor(Styles::accent), QColor(Qt::transparent), true, QString(),
        [this] { Navigator::replaceRouteOf(this, RouteNames::signInScreen); }, false, false, this);
    PickedTexts::keepText(m_getStarted, {"Get Started", "Commencer"});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->addWidget(new AppLogo(this), 0, Qt::AlignHCenter);
    column->addWidget(m_picture, 1);
    column->addWidget(m_welcome);
    column->addWidget(m_product);
    column->addSpacing(16);
    column->addWidget(m_getStarted, 0, Qt::AlignHCenter);
    windowResized();
}

void OnboardingComponent::windowResized() {
    m_welcome->setFont(AppFonts::outfit(0.038 * H()));
    m_product->setFont(AppFonts::outfit(0.038 * H(), QFont::DemiBold));
    // The picture is scaled from the file each time, not from the one on show, so repeated resizes
    // don't add up scaling loss; a missing file keeps the old picture.
    const QPixmap picture(AppPaths::asset(QStringLiteral("assets/images/welcomeImage.png")));
    if (!picture.isNull())
        m_picture->setPixmap(
            picture.scaled(px(0.8 * W()), px(0.45 * H()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The button spans the page less its margins.
    m_getStarted->setFixedWidth(qMax(1, px(W()) - 32));
}

void OnboardingComponent::paintEvent(QPaintEvent*) {
    if (m_background.isNull())
        return;
    QPainter p(this);
    // The background spans the full width and the bottom 31% of the height.
    const int h = px(0.31 * H());
    p.drawPixmap(QRect(0, height() - h, width(), h), m_background);
}
