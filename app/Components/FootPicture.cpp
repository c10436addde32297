/*
 * Draws a pixmap stretched to the widget's width and the set height from the top edge, so a
 * shorter widget cuts off its bottom.
 */
#include "FootPicture.h"

#include <QPainter>

FootPicture::FootPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // With a maximum height of 0, the widget takes no room until setPictureHeight() gives it some.
    setMaximumHeight(0);
}

void FootPicture::setPicture(const QPixmap& picture) {
    m_picture = picture;
    setVisible(!picture.isNull());
    update();
}

void FootPicture::setPictureHeight(int height) {
    if (height == m_height)
        return;
    m_height = height;
    setMaximumHeight(height);
    update();
}

void FootPicture::paintEvent(QPaintEvent*) {
    if (m_picture.isNull() || m_height <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, width(), m_height), m_picture);
}
