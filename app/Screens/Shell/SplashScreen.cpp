#include "SplashScreen.h"

#include "BottomNavigationBarScreen.h"
#include "LoadingScreen.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/Providers.h"
#include "Routes/ShellRoutes.h"
#include "Screens/Info/OnboardingScreen.h"
#include "Utils/AppPaths.h"
#include "Utils/Logging.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPixmap scaledAsset(const char* path, int width) {
    const QPixmap picture(AppPaths::asset(QString::fromLatin1(path)));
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
    m_book->setPixmap(scaledAsset("assets/images/tdlbook.png", px(0.4 * W())));
    m_title->setPixmap(scaledAsset("assets/images/splashText.png", px(0.8 * W())));
    m_picture->setPixmap(scaledAsset("assets/images/splashBg.png", px(0.8 * W())));
    m_gapAbove->setFixedHeight(px(0.02 * H()));
    m_gapBelow->setFixedHeight(px(0.08 * H()));
}

QCoro::Task<> SplashScreen::getRoutes() {
    QPointer<SplashScreen> self(this);
    std::optional<QString> identity;
    try {
        identity = co_await m_preference.getSPValue(CustomSharedPreference::identityKey);
    } catch (const std::exception& error) {
        qCDebug(lcShell) << "stored identity cannot be read:" << error.what();
    }
    if (!self)
        co_return;
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    ConnectivityProvider* connectivity = providers->get<ConnectivityProvider>();
    co_await connectivity->checkConnectivity();
    if (!self)
        co_return;
    if (identity.value_or(QString()).isEmpty())
        ShellRoutes::replaceWith(this, new OnboardingScreen());
    else if (connectivity->isOnline())
        ShellRoutes::replaceWith(this, new LoadingScreen());
    else
        ShellRoutes::replaceWith(this, new BottomNavigationBarScreen());
}
