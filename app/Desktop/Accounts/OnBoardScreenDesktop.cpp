/*
 * Builds the sign-in chooser: two account buttons, an "Or" row with a divider on each side, and
 * Sign Up, stacked with equal stretches inside a box of fixed size. Both account buttons open the
 * e-mail route and Sign Up opens the sign-up route, each through open(), which pushes on the top
 * route's navigator. windowResized sizes the box and the "Or" font from the window size, and the
 * constructor calls it once the widgets exist so the first layout already has those sizes.
 */
#include "OnBoardScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A grey horizontal rule, one on each side of the "Or" label.
QFrame* divider() {
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    return line;
}
} // namespace

OnBoardScreenDesktop::OnBoardScreenDesktop(QWidget* parent) : AccountFormPage(true, parent) {
    setObjectName(QStringLiteral("OnBoardScreenDesktop"));
    setTexts(QStringLiteral("Log in"), QStringLiteral("Choose your way to "), QStringLiteral("Log In"));
    m_institution = new FormButton(
        FormButton::Kind::Filled, QStringLiteral("Access Institution Account"),
        [this] { open(RouteNames::loginScreenDesktop); }, 0.25, true);
    m_institution->setObjectName(QStringLiteral("institutionButton"));
    // The personal account begins with the e-mail step too: its password screen needs the address.
    m_personal = new FormButton(
        FormButton::Kind::Filled, QStringLiteral("Access Personal Account"),
        [this] { open(RouteNames::loginScreenDesktop); }, 0.25, true);
    m_personal->setObjectName(QStringLiteral("personalButton"));
    m_signUp = new FormButton(
        FormButton::Kind::Orange, QStringLiteral("Sign Up"),
        [this] { open(RouteNames::signupScreenDesktop); }, 0.25);
    m_signUp->setObjectName(QStringLiteral("signUpButton"));

    m_or = new QLabel(QStringLiteral("Or"));
    m_or->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    auto* orRow = new QHBoxLayout();
    // Stretch 1 on both dividers makes them share the row's spare width equally, centring the
    // label between them.
    orRow->addWidget(divider(), 1);
    orRow->addWidget(m_or);
    orRow->addWidget(divider(), 1);

    m_box = new QWidget();
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(0, 0, 0, 0);
    // Equal stretches before, between and after the items spread the buttons evenly over the box's
    // fixed height.
    box->addStretch(1);
    box->addWidget(m_institution);
    box->addStretch(1);
    box->addWidget(m_personal);
    box->addStretch(1);
    box->addLayout(orRow);
    box->addStretch(1);
    box->addWidget(m_signUp);
    box->addStretch(1);
    content()->addWidget(m_box, 0, Qt::AlignLeft);
    windowResized();
}

void OnBoardScreenDesktop::open(const QString& route) {
    // When no navigator is found the tap is ignored.
    if (Navigator* navigator = Navigator::ofTopRoute(this))
        navigator->pushNamed(route);
}

void OnBoardScreenDesktop::windowResized() {
    AccountFormPage::windowResized();
    // m_box is null until the constructor builds it, so any earlier call does only the base part.
    if (!m_box)
        return;
    // For a 1600×900 window the box is asked for px(400) by px(360), and the "Or" font gets 0.009
    // × 1600 = 14.4.
    m_box->setFixedSize(px(0.25 * W()), px(0.4 * H()));
    m_or->setFont(AppFonts::outfit(0.009 * W()));
}
