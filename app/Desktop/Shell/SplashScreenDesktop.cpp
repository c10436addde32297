#include "SplashScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Desktop/Info/WelcomeWidgetDesktop.h"
#include "Providers/Providers.h"
#include "Providers/StartupDecision.h"
#include "Routes/Navigator.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kUndrawnDelayMs = 250;
} // namespace

SplashScreenDesktop::SplashScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_welcome(new WelcomeWidgetDesktop(true, this)), m_column(new QWidget(this)),
      m_textGap(new QWidget(m_column)), m_bottomGap(new QWidget(m_column)),
      m_loading(new QLabel(QStringLiteral("Loading"), m_column)),
      m_progress(new CustomProgressIndicatorDesktop(false, m_column)), m_logo(new AppLogo(m_column)) {
    setObjectName(QStringLiteral("SplashScreenDesktop"));
    m_loading->setAlignment(Qt::AlignCenter);
    // The text lies on the welcome picture, which is light in both themes.
    m_loading->setStyleSheet(QStringLiteral("color: #222227;"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(2);
    column->addWidget(m_loading);
    column->addWidget(m_textGap);
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_logo);
    column->addWidget(m_bottomGap);
    windowResized();
    // The decision waits for the screen's first frame, so that nothing but the splash itself
    // stands between the start and the first picture; a screen that is never drawn (a hidden
    // window) decides a moment later all the same.
    QTimer::singleShot(kUndrawnDelayMs, this, [this] { startDecision(); });
}

void SplashScreenDesktop::paintEvent(QPaintEvent* event) {
    ThemedPage::paintEvent(event);
    if (!m_decisionStarted)
        QTimer::singleShot(0, this, [this] { startDecision(); });
}

void SplashScreenDesktop::startDecision() {
    if (m_decisionStarted)
        return;
    m_decisionStarted = true;
    getRoutes();
}

void SplashScreenDesktop::windowResized() {
    m_loading->setFont(AppFonts::outfit(0.018 * W()));
    m_textGap->setFixedHeight(px(0.02 * H()));
    m_bottomGap->setFixedHeight(px(0.07 * H()));
    place();
}

void SplashScreenDesktop::resizeEvent(QResizeEvent* event) {
    ThemedPage::resizeEvent(event);
    place();
}

void SplashScreenDesktop::place() {
    m_welcome->setGeometry(0, 0, m_welcome->width(), height());
    m_column->setGeometry(px(0.6 * W()), 0, px(0.2 * W()), height());
    m_column->raise();
}

QCoro::Task<> SplashScreenDesktop::getRoutes() {
    QPointer<SplashScreenDesktop> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    const auto next = co_await StartupDecision::getRoutes(*providers, this);
    if (!self || !next)
        co_return;
    // A development aid: the walkthroughs of the compact screens start on a route that no desktop
    // screen opens. The decision above still runs, so the stored sign-in is read as usual.
    const QString startRoute = qEnvironmentVariable("TDL_START_ROUTE");
    if (!startRoute.isEmpty()) {
        Navigator::replaceRouteOf(this, startRoute);
        co_return;
    }
    switch (*next) {
    case StartupDecision::Next::SignIn:
        Navigator::replaceRouteOf(this, QStringLiteral("loginScreenDesktop"));
        break;
    case StartupDecision::Next::Loading:
        Navigator::replaceRouteOf(this, QStringLiteral("loadingScreenDesktop"));
        break;
    case StartupDecision::Next::MainShell:
        Navigator::replaceRouteOf(this, QStringLiteral("verticalNavigationBarScreenDesktop"));
        break;
    }
}
