/*
 * Paints a rounded, bordered box with centred text and an optional forward arrow near the right
 * edge. It runs its action on a left press followed by a left release inside the button. The text
 * colour follows from the fill given at construction, and subclasses adjust radius, font, arrow
 * size and text colour through setLook and setTextColor.
 */
#include "TapButton.h"

#include "Components/Styles.h"
#include "Glyphs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TapButton::TapButton(QColor fill, QColor border, bool arrow, QString text, std::function<void()> onTap,
                     QWidget* parent)
    : SizedWidget(parent), m_fill(fill), m_border(border), m_arrow(arrow), m_text(std::move(text)),
      m_onTap(std::move(onTap)) {
    // The accent colour on a transparent fill, the light colour on any other.
    m_textColor = m_fill.alpha() == 0 ? QColor(Styles::accent) : QColor(0xFFF5F5F5);
    setCursor(Qt::PointingHandCursor);
    // Without hover events Qt sends no repaint on enter or leave, which matches the absence of any
    // hover look.
    setAttribute(Qt::WA_Hover, false);
}

QColor TapButton::textColor() const {
    return m_textColor;
}

void TapButton::setLook(qreal radius, const QFont& font, int arrowSize) {
    m_radius = radius;
    m_font = font;
    m_arrowSize = arrowSize;
    update();
}

void TapButton::tap() {
    Q_EMIT tapped();
    if (m_onTap)
        m_onTap();
}

void TapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so antialiasing neither blurs
    // it across two pixels nor clips it at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    p.fillPath(path, m_fill);
    p.setPen(QPen(m_border, 1));
    p.drawPath(path);
    p.setFont(m_font);
    p.setPen(m_textColor);
    // The text is centred over the whole rect, whether or not there is an arrow.
    p.drawText(rect(), Qt::AlignCenter, m_text);
    if (m_arrow) {
        const QPixmap arrow =
            Glyphs::pixmap(Glyphs::Glyph::ArrowForward, QColor(0xFFF5F5F5), m_arrowSize, devicePixelRatioF());
        // The arrow sits 14 px from the right edge and is centred vertically: with a width of 200,
        // a height of 48 and a size of 15, it lands at (171, 16.5).
        p.drawPixmap(QPointF(width() - m_arrowSize - 14, (height() - m_arrowSize) / 2.0), arrow);
    }
}

void TapButton::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the button; any other press disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TapButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    // A tap needs both a left press and a left release inside the rect. Any release disarms the
    // button.
    if (m_pressed && event->button() == Qt::LeftButton && inside)
        tap();
    m_pressed = false;
    event->accept();
}
