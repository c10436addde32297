/*
 * Builds an accent-filled and accent-bordered tap button and sizes it from the window: 0.2 of W()
 * wide, 0.053 of H() high, with look 15 and a font of 0.01 W().
 */
#include "CustomButtonDesktop.h"

#include "AppFonts.h"
#include "Components/Styles.h"

CustomButtonDesktop::CustomButtonDesktop(bool arrow, QString text, std::function<void()> onTap,
                                         QWidget* parent)
    : TapButton(QColor(Styles::accent), QColor(Styles::accent), arrow, std::move(text), std::move(onTap),
                parent) {
    windowResized();
}

void CustomButtonDesktop::windowResized() {
    setFixedSize(px(0.2 * W()), px(0.053 * H()));
    setLook(15, AppFonts::murecho(0.01 * W()));
}
