#include "GeneralLoginComponents.h"

#include "CompactButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "l10n/AppLocalizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
void openRoute(QWidget* screen, const QString& name) {
    if (Navigator* navigator = Navigator::ofTopRoute(screen))
        navigator->pushNamed(name);
}

QFrame* greyLine() {
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    return line;
}
} // namespace

GeneralLoginComponents::GeneralLoginComponents(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("GeneralLoginComponents"));
    setHeading(QStringLiteral("Log in"));
    const auto pick = [parent](const char* english, const char* french) {
        return AppLocalizations::pick(parent, QString::fromUtf8(english), QString::fromUtf8(french));
    };
    m_institution = new CompactButton(
        CompactButton::Kind::Filled, pick("Access Institution Account", "Accéder au compte de l'institution"),
        [this] { openRoute(this, RouteNames::signInScreen); }, 1.0, true);
    m_institution->setObjectName(QStringLiteral("institutionButton"));
    m_personal = new CompactButton(
        CompactButton::Kind::Filled, pick("Access Personal Account", "Accéder au compte personnel"),
        [this] { openRoute(this, RouteNames::signInScreen); }, 1.0, true);
    m_personal->setObjectName(QStringLiteral("personalButton"));
    m_signUp = new CompactButton(
        CompactButton::Kind::Orange, pick("Sign Up", "S'inscrire"),
        [this] { openRoute(this, RouteNames::signUpScreen); }, 1.0, true);
    m_signUp->setObjectName(QStringLiteral("signUpButton"));

    auto* divider = new QHBoxLayout();
    divider->addWidget(greyLine(), 1);
    auto* orText = new QLabel(pick("Or", "Ou"));
    orText->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    divider->addWidget(orText);
    divider->addWidget(greyLine(), 1);

    content()->addSpacing(12);
    content()->addWidget(m_institution);
    content()->addWidget(m_personal);
    content()->addLayout(divider);
    content()->addWidget(m_signUp);
}
