/*
 * Puts an AboutComponents body, built with true, inside the compact info frame.
 */
#include "AboutScreen.h"

#include "Components/AboutComponents.h"

AboutScreen::AboutScreen(QWidget* parent) : InfoPageCompact(new AboutComponents(true), parent) {
    setObjectName(QStringLiteral("AboutScreen"));
}
