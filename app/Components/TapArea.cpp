/*
 * Turns a plain widget into one tap target. A left-button release inside it emits tapped and then
 * runs the stored action. iconOverLabel builds the usual icon-above-text group inside such an area
 * and hands both labels back through the reference parameters.
 */
#include "TapArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

// The signal comes before the callback, so listeners of tapped see the state as it was before the
// action.
void TapArea::tap() {
    Q_EMIT tapped();
    if (m_onTap)
        m_onTap();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the rect, after dragging off, cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    // Accepted in every case, so the release never reaches the parent widget.
    event->accept();
}

TapArea* TapArea::iconOverLabel(std::function<void()> onTap, QLabel*& icon, QLabel*& text,
                                const QString& label, QWidget* parent) {
    auto* area = new TapArea(std::move(onTap), parent);
    icon = new QLabel(area);
    icon->setAlignment(Qt::AlignCenter);
    text = new QLabel(label, area);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(icon);
    column->addWidget(text);
    return area;
}
