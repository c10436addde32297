/*
 * Puts a TermsOfUseComponents body, built with true, inside the compact info frame.
 */
#include "TermsOfUseScreen.h"

#include "Components/TermsOfUseComponents.h"

TermsOfUseScreen::TermsOfUseScreen(QWidget* parent)
    : InfoPageCompact(new TermsOfUseComponents(true), parent) {
    setObjectName(QStringLiteral("TermsOfUseScreen"));
}
