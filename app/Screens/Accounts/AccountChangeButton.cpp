/*
 * A CustomButton for the compact account-change forms, filled with the accent colour or
 * transparent according to Kind, and stretching horizontally to fill its place in the layout.
 */
#include "AccountChangeButton.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"

AccountChangeButton::AccountChangeButton(Kind kind, QString text, std::function<void()> onTap,
                                         QWidget* parent)
    : CustomButton(kind == Kind::Filled ? QColor(Styles::accent) : QColor(Qt::transparent),
                   QColor(Styles::accent), false, std::move(text), std::move(onTap), true, false, parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    windowResized();
}

void AccountChangeButton::windowResized() {
    CustomButton::windowResized();
    // Clearing the width bounds that the base resize step may set lets the expanding size policy
    // decide the width.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setLook(10, AppFonts::murecho(16));
}
