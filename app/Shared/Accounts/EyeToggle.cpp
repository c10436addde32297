/*
 * A clickable eye label whose icon and accessible name follow m_hidden. showHidden redraws both.
 * setIconSize stores the new size and redraws in the current state. A left click runs the tap
 * action, which only reports the click: the owner decides the new state and calls showHidden.
 */
#include "EyeToggle.h"

#include "Components/Glyphs.h"

#include <QMouseEvent>

EyeToggle::EyeToggle(std::function<void()> onTap, QWidget* parent)
    : QLabel(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("eyeToggle"));
    setCursor(Qt::PointingHandCursor);
    // Starts in the hidden state, drawn at the default size of 20.
    showHidden(true);
}

void EyeToggle::showHidden(bool hidden) {
    m_hidden = hidden;
    setPixmap(Glyphs::pixmap(hidden ? Glyphs::Glyph::VisibilityOff : Glyphs::Glyph::Visibility,
                             QColor(0xFF7A7A7A), m_size, devicePixelRatioF()));
    setAccessibleName(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

void EyeToggle::setIconSize(int size) {
    m_size = size;
    showHidden(m_hidden);
}

void EyeToggle::mouseReleaseEvent(QMouseEvent* event) {
    // Fires only for a left-button release inside the label, so a press dragged off the label does
    // nothing. Without an action a click is ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
