/*
 * Builds the compact sign-in chooser: two filled account buttons, a divider with a localised "Or"
 * between two grey rules, and an orange sign-up button. Each button pushes a named route on the
 * top route's navigator through openRoute, and both account buttons open the same sign-in route.
 * Button texts start empty and are filled by the keepTextsPicked callback, which also reruns on a
 * language change.
 */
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
// Does nothing when no navigator is found for the screen.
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
    m_institution = new CompactButton(
        CompactButton::Kind::Filled, QString(), [this] { openRoute(this, RouteNames::signInScreen); }, 1.0,
        true);
    m_institution->setObjectName(QStringLiteral("institutionButton"));
    m_personal = new CompactButton(
        CompactButton::Kind::Filled, QString(), [this] { openRoute(this, RouteNames::signInScreen); }, 1.0,
        true);
    m_personal->setObjectName(QStringLiteral("personalButton"));
    m_signUp = new CompactButton(
        CompactButton::Kind::Orange, QString(), [this] { openRoute(this, RouteNames::signUpScreen); }, 1.0,
        true);
    m_signUp->setObjectName(QStringLiteral("signUpButton"));

    // Both rules get stretch factor 1 so they share the spare width equally and the word stays
    // centred.
    auto* divider = new QHBoxLayout();
    divider->addWidget(greyLine(), 1);
    auto* orText = new QLabel();
    orText->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    divider->addWidget(orText);
    divider->addWidget(greyLine(), 1);
    keepTextsPicked([this, orText] {
        // Chooses the English or French literal for the current language; the literals are read as
        // UTF-8 so the accented French text decodes correctly.
        const auto pick = [this](const char* english, const char* french) {
            return AppLocalizations::pick(this, QString::fromUtf8(english), QString::fromUtf8(french));
        };
        m_institution->setText(pick("Access Institution Account", "Accéder au compte de l'institution"));
        m_personal->setText(pick("Access Personal Account", "Accéder au compte personnel"));
        m_signUp->setText(pick("Sign Up", "S'inscrire"));
        orText->setText(pick("Or", "Ou"));
    });

    // Added in display order below the heading: institution, personal, divider, then sign-up.
    content()->addSpacing(12);
    content()->addWidget(m_institution);
    content()->addWidget(m_personal);
    content()->addLayout(divider);
    content()->addWidget(m_signUp);
}
