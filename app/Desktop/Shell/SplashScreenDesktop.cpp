#include "SplashScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Providers/Providers.h"
#include "Providers/StartupDecision.h"
#include "Shared/Info/WelcomeWidgetDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/DevelopmentHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kUndrawnDelayMs = 250;
const QEvent::Type kShowTextsEvent = QEvent::Type(QEvent::User + 1);
} // namespace

SplashScreenDesktop::SplashScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_welcome(new WelcomeWidgetDesktop(true, this, WelcomeWidgetDesktop::Texts::Held)),
      m_column(new QWidget(this)), m_loadingSlot(new QWidget(m_column)), m_textGap(new QWidget(m_column)),
      m_bottomGap(new QWidget(m_column)), m_loading(new QLabel(QStringLiteral("Loading"), m_loadingSlot)),
      m_progress(new CustomProgressIndicatorDesktop(false, m_column)), m_logo(new AppLogo(m_column)) {
    setObjectName(QStringLiteral("SplashScreenDesktop"));
    m_loading->setAlignment(Qt::AlignCenter);
    // The text lies on the welcome picture, which is light in both themes.
    m_loading->setStyleSheet(QStringLiteral("color: #222227;"));
    // The texts wait for the first frame, which is drawn before any font is loaded; the text's
    // line keeps its room in the column meanwhile, so that nothing moves when it appears.
    m_loading->hide();
    auto* slot = new QVBoxLayout(m_loadingSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->addWidget(m_loading);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(2);
    column->addWidget(m_loadingSlot);
    column->addWidget(m_textGap);
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_logo);
    column->addWidget(m_bottomGap);
    windowResized();
    // The decision waits for the screen's first frame, so that nothing but the splash itself
    // stands between the start and the first picture; a screen that is never drawn (a hidden
    // window) decides a moment later all the same.
    QTimer::singleShot(kUndrawnDelayMs, this, [this] { afterFirstFrame(); });
}

void SplashScreenDesktop::paintEvent(QPaintEvent* event) {
    ThemedPage::paintEvent(event);
    // The texts come first after the frame, ahead of what the window's showing queued.
    if (!m_textsShown && !m_textsPosted) {
        m_textsPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kShowTextsEvent), Qt::HighEventPriority);
    }
    if (!m_decisionStarted)
        QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

void SplashScreenDesktop::customEvent(QEvent* event) {
    if (event->type() == kShowTextsEvent)
        showTexts();
    else
        ThemedPage::customEvent(event);
}

void SplashScreenDesktop::afterFirstFrame() {
    showTexts();
    startDecision();
}

void SplashScreenDesktop::showTexts() {
    if (m_textsShown)
        return;
    m_textsShown = true;
    m_welcome->showTexts();
    sizeLoadingText();
    m_loading->show();
    if (!isVisible())
        return;
    m_loadingSlot->layout()->activate();
    // Drawn at once, ahead of the work queued behind them, and only where the texts are.
    QRegion texts;
    for (const QLabel* label : {m_welcome->welcomeLabel(), m_welcome->productLabel(), m_loading})
        texts += QRect(label->mapTo(this, QPoint(0, 0)), label->size());
    repaint(texts);
}

void SplashScreenDesktop::startDecision() {
    if (m_decisionStarted)
        return;
    m_decisionStarted = true;
    getRoutes();
}

void SplashScreenDesktop::windowResized() {
    sizeLoadingText();
    m_textGap->setFixedHeight(px(0.02 * H()));
    m_bottomGap->setFixedHeight(px(0.07 * H()));
    place();
}

void SplashScreenDesktop::sizeLoadingText() {
    if (!m_textsShown) {
        m_loadingSlot->setFixedHeight(AppFonts::outfitLineHeight(0.018 * W()));
        return;
    }
    m_loading->setFont(AppFonts::outfit(0.018 * W()));
    m_loadingSlot->setFixedHeight(m_loading->sizeHint().height());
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
    // A developer build's aid: the walkthroughs of the compact screens start on a route that no
    // desktop screen opens. The decision above still runs, so the stored sign-in is read as usual.
    const QString startRoute = DevelopmentHooks::startRoute();
    if (!startRoute.isEmpty()) {
        Navigator::replaceRouteOf(this, startRoute);
        co_return;
    }
    switch (*next) {
    case StartupDecision::Next::SignIn:
        Navigator::replaceRouteOf(this, RouteNames::loginScreenDesktop);
        break;
    case StartupDecision::Next::Loading:
        Navigator::replaceRouteOf(this, RouteNames::loadingScreenDesktop);
        break;
    case StartupDecision::Next::MainShell:
        Navigator::replaceRouteOf(this, RouteNames::verticalNavigationBarScreenDesktop);
        break;
    }
}
