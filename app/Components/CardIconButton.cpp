#include "CardIconButton.h"

#include <QMouseEvent>

#include <utility>

CardIconButton::CardIconButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CardIconButton::mouseDoubleClickEvent(QMouseEvent* event) {
    m_swallowRelease = true;
    event->accept();
}

void CardIconButton::mouseReleaseEvent(QMouseEvent* event) {
    // The release of a swallowed double click must not reach the card either, which would take it
    // for a tap.
    if (std::exchange(m_swallowRelease, false)) {
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}
