/*
 * Shows the splash images centred between two stretches and, on the event loop's next turn, asks
 * StartupDecision where to go: SignIn replaces this route with the onboard screen, Loading with a
 * new LoadingScreen instance, MainShell with the bottom navigation shell.
 */
#include "SplashScreen.h"

#include "LoadingScreen.h"
#include "Providers/Providers.h"
#include "Providers/StartupDecision.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPixmap scaledAsset(const char* path, int width) {
    const QPixmap picture(AppPaths::asset(QString::fromLatin1(path)));
    // A picture that failed to load is returned null as it is; otherwise the target width is held
    // at one pixel or more.
    return picture.isNull() ? picture : picture.scaledToWidth(qMax(1, width), Qt::SmoothTransformation);
}
} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : ThemedPage(parent), m_book(new QLabel(this)), m_title(new QLabel(this)), m_picture(new QLabel(this)),
      m_gapAbove(new QWidget(this)), m_gapBelow(new QWidget(this)) {
    setObjectName(QStringLiteral("SplashScreen"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_book, 0, Qt::AlignHCenter);
    column->addWidget(m_gapAbove);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addWidget(m_gapBelow);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addStretch(1);
    windowResized();
    QTimer::singleShot(0, this, [this] { getRoutes(); });
}

void SplashScreen::windowResized() {
    // Each call reloads the three files and rescales them: the book to 0.4 of W(), the title and
    // the picture to 0.8 of W().
    m_book->setPixmap(scaledAsset("assets/images/tdlbook.png", px(0.4 * W())));
    m_title->setPixmap(scaledAsset("assets/images/splashText.png", px(0.8 * W())));
    m_picture->setPixmap(scaledAsset("assets/images/splashBg.png", px(0.8 * W())));
    m_gapAbove->setFixedHeight(px(0.02 * H()));
    m_gapBelow->setFixedHeight(px(0.08 * H()));
}

QCoro::Task<> SplashScreen::getRoutes() {
    QPointer<SplashScreen> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    const auto next = co_await StartupDecision::getRoutes(*providers, this);
    // No decision, or a screen destroyed while waiting, leaves the splash where it is.
    if (!self || !next)
        co_return;
    switch (*next) {
    case StartupDecision::Next::SignIn:
        Navigator::replaceRouteOf(this, RouteNames::onboardScreen);
        break;
    case StartupDecision::Next::Loading:
        // The compact loading screen has no route name of its own.
        Navigator::replaceRouteOf(this, new LoadingScreen());
        break;
    case StartupDecision::Next::MainShell:
        Navigator::replaceRouteOf(this, RouteNames::bottomNavigationBarScreen);
        break;
    }
}
