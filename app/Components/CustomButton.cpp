#include "CustomButton.h"

#include "AppFonts.h"

#include <algorithm>

CustomButton::CustomButton(QColor fill, QColor border, bool arrow, QString text, std::function<void()> onTap,
                           bool compactHeight, bool narrow, QWidget* parent)
    : TapButton(fill, border, arrow, std::move(text), std::move(onTap), parent),
      m_compactHeight(compactHeight), m_narrow(narrow) {
    windowResized();
}

void CustomButton::windowResized() {
    const int height = px((m_compactHeight ? 0.061 : 0.073) * H());
    setFixedSize(px(m_narrow ? 0.6 * W() : W()), height);
    // The text sizes suit a tall, phone-shaped window; in a wide one the line must still fit
    // inside the button instead of being cut at its edges.
    setLook(10, AppFonts::murecho(std::min(m_compactHeight ? 0.015 * H() : 0.038 * W(), 0.6 * height)));
}
