/*
 * Keeps a strip along the page's right edge and tracks presses on it. Once the pointer is
 * stripWidth or more to the left of the press point, it calls the open action. It then forgets the
 * press, so one drag opens the drawer at most once. Points are mapped to the page's coordinates,
 * so the distance does not depend on the strip's position.
 */
#include "EdgeDragOpener.h"

#include <QEvent>
#include <QMouseEvent>

EdgeDragOpener::EdgeDragOpener(QWidget* page, std::function<void()> open)
    : QWidget(page), m_open(std::move(open)) {
    setObjectName(QStringLiteral("EdgeDragOpener"));
    setAttribute(Qt::WA_NoSystemBackground);
    page->installEventFilter(this);
    place();
    raise(); // over what the page holds so far; an open drawer comes over it
}

void EdgeDragOpener::place() {
    const QWidget* page = parentWidget();
    // Example: on a page 400 wide, the strip spans x 380 to 400 at the page's full height.
    setGeometry(page->width() - stripWidth, 0, stripWidth, page->height());
}

bool EdgeDragOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void EdgeDragOpener::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressedAt = mapToParent(event->position());
}

void EdgeDragOpener::mouseMoveEvent(QMouseEvent* event) {
    follow(mapToParent(event->position()));
}

void EdgeDragOpener::mouseReleaseEvent(QMouseEvent* event) {
    follow(mapToParent(event->position()));
    // The release ends the drag whether or not the drawer opened.
    m_pressedAt.reset();
}

void EdgeDragOpener::follow(const QPointF& at) {
    // Example: pressed at x 395, a pointer at 380 is 15 px away and does nothing, while one at 375
    // is 20 px away and opens. Without a left press, nothing happens.
    if (!m_pressedAt || m_pressedAt->x() - at.x() < stripWidth)
        return;
    m_pressedAt.reset();
    if (m_open)
        m_open();
}
