/*
 * Gives the info page frame an AboutComponents body; components() casts body() back, which holds
 * because the frame's body is only set by its constructor.
 */
#include "AboutScreenDesktop.h"

#include "Components/AboutComponents.h"

AboutScreenDesktop::AboutScreenDesktop(QWidget* parent)
    : InfoPageDesktop(new AboutComponents(false), parent) {
    setObjectName(QStringLiteral("AboutScreenDesktop"));
}

AboutComponents* AboutScreenDesktop::components() const {
    return static_cast<AboutComponents*>(body());
}
