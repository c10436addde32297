#include "CustomButton.h"

#include "AppFonts.h"

CustomButton::CustomButton(QColor fill, QColor border, bool arrow, QString text, std::function<void()> onTap,
                           bool compactHeight, bool narrow, QWidget* parent)
    : TapButton(fill, border, arrow, std::move(text), std::move(onTap), parent),
      m_compactHeight(compactHeight), m_narrow(narrow) {
    windowResized();
}

void CustomButton::windowResized() {
    setFixedSize(px(m_narrow ? 0.6 * W() : W()), px((m_compactHeight ? 0.061 : 0.073) * H()));
    setLook(10, AppFonts::murecho(m_compactHeight ? 0.015 * H() : 0.038 * W()));
}
