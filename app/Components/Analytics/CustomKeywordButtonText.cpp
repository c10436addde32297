/*
 * A one-line chip that paints its own rounded outline and optional fill, with its text cut by an
 * ellipsis to fit. The text is bounded on construction and in setText, and it also serves as the
 * accessible name. windowResized picks the font and either a fixed, window-derived size or a
 * height that follows the font; sizeHint applies the same two rules for layouts. A left-button
 * release inside the chip runs the tap action, and entering or leaving the chip reports true or
 * false to the hover callback.
 */
#include "CustomKeywordButtonText.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "Utils/TextUtils.h"

#include <QMouseEvent>
#include <QPainter>

CustomKeywordButtonText::CustomKeywordButtonText(QString text, QColor fill, bool fixedSize,
                                                 bool desktopSizing, bool useFill, QWidget* parent)
    : SizedWidget(parent), m_text(TextUtils::bounded(text, TextUtils::shortTextChars)), m_fill(fill),
      m_fixedSize(fixedSize), m_desktop(desktopSizing), m_useFill(useFill) {
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Runs once here so the font and size are set before the first layout pass.
    windowResized();
}

void CustomKeywordButtonText::setFill(const QColor& fill, bool useFill) {
    m_fill = fill;
    m_useFill = useFill;
    update();
}

void CustomKeywordButtonText::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    // The cursor shows whether a tap does anything; an empty function brings back the arrow.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CustomKeywordButtonText::setOnHover(std::function<void(bool)> onHover) {
    m_onHover = std::move(onHover);
}

void CustomKeywordButtonText::tap() {
    if (m_onTap)
        m_onTap();
}

void CustomKeywordButtonText::setWidthLimit(qreal fraction) {
    m_widthLimit = fraction;
    windowResized();
}

qreal CustomKeywordButtonText::fixedWidthFraction() const {
    // A limit of zero or less means the default 0.35, and a larger limit is capped at 0.35. For
    // example, 0.5 gives 0.35 and 0.2 gives 0.2.
    return m_widthLimit > 0 ? qMin(m_widthLimit, 0.35) : 0.35;
}

void CustomKeywordButtonText::setText(const QString& text) {
    m_text = TextUtils::bounded(text, TextUtils::shortTextChars);
    setAccessibleName(m_text);
    // A chip that is not fixed-size takes its width hint from the text, so the layout must ask for
    // the hint again.
    updateGeometry();
    update();
}

QSize CustomKeywordButtonText::sizeHint() const {
    if (m_fixedSize)
        return QSize(px(fixedWidthFraction() * W()), px(0.04 * H()));
    // The extra 20 matches the 10 px text inset on each side in paintEvent; the extra 14 is the
    // vertical padding that windowResized also adds.
    return QSize(fontMetrics().horizontalAdvance(m_text) + 20, fontMetrics().height() + 14);
}

void CustomKeywordButtonText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half the 1.2 pen width so the stroke is not clipped at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    p.setPen(QPen(QColor(Styles::orange), 1.2));
    p.setBrush(m_useFill ? QBrush(m_fill) : Qt::NoBrush);
    p.drawRoundedRect(box, 10, 10);
    p.setPen(QColor(Styles::orange));
    p.setFont(font());
    const QRectF textArea = box.adjusted(10, 0, -10, 0);
    p.drawText(textArea, Qt::AlignCenter,
               fontMetrics().elidedText(m_text, Qt::ElideRight, int(textArea.width())));
}

void CustomKeywordButtonText::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the chip, so dragging off before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void CustomKeywordButtonText::enterEvent(QEnterEvent* event) {
    SizedWidget::enterEvent(event);
    if (m_onHover)
        m_onHover(true);
}

void CustomKeywordButtonText::leaveEvent(QEvent* event) {
    SizedWidget::leaveEvent(event);
    if (m_onHover)
        m_onHover(false);
}

void CustomKeywordButtonText::windowResized() {
    // Desktop sizing follows the window's height and compact sizing follows its width.
    const qreal size = m_desktop ? 0.017 * H() : 0.03 * W();
    if (m_fixedSize) {
        // A chip of fixed height keeps its line inside it, also where the width-sized text of
        // the compact layout is taller than the chip (a wide window).
        const int height = px(0.04 * H());
        // For example, with W 2000 and H 1000 in the compact layout, size is 60 and height is 40,
        // so the font gets min(60, 24) = 24.
        setFont(AppFonts::murecho(qMin(size, 0.6 * height)));
        setFixedSize(px(fixedWidthFraction() * W()), height);
    } else {
        setFont(AppFonts::murecho(size));
        // Only the height is pinned here; the width is left to the layout and sizeHint.
        setFixedHeight(fontMetrics().height() + 14);
    }
    updateGeometry();
    update();
}
