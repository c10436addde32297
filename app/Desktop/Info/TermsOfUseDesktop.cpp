/*
 * Gives the info page frame a TermsOfUseComponents body; components() casts body() back to that
 * type, which holds because only the frame's constructor sets the body.
 */
#include "TermsOfUseDesktop.h"

#include "Components/TermsOfUseComponents.h"

TermsOfUseDesktop::TermsOfUseDesktop(QWidget* parent)
    : InfoPageDesktop(new TermsOfUseComponents(false), parent) {
    setObjectName(QStringLiteral("TermsOfUseDesktop"));
}

TermsOfUseComponents* TermsOfUseDesktop::components() const {
    return static_cast<TermsOfUseComponents*>(body());
}
