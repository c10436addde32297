#include "CoverColumn.h"

#include <QResizeEvent>

CoverColumn::CoverColumn(QWidget* frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    m_frame->setParent(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    place();
}

void CoverColumn::setPadding(int padding) {
    m_padding = qMax(0, padding);
    place();
}

QSize CoverColumn::frameSize(QSize column, int padding) {
    const int room = 2 * padding;
    // As wide as the column, unless the height of a cover that wide is more than the column has.
    int inner = qMax(0, column.width() - room);
    if (inner * 3 / 2 + room > column.height())
        inner = qMax(0, column.height() - room) * 2 / 3;
    return {inner + room, inner * 3 / 2 + room};
}

void CoverColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CoverColumn::place() {
    const QSize size = frameSize(this->size(), m_padding);
    m_frame->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
}
