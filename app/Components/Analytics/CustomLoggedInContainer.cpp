/*
 * A white header bar with two bold labels pushed to opposite ends by a stretch. The bar is painted
 * as a path with curved top corners and square bottom corners. windowResized sets the shared font
 * and the bar's height. The user-id heading is fetched again on each language change, while
 * "E-mail" stays fixed.
 */
#include "CustomLoggedInContainer.h"

#include "Components/AppFonts.h"
#include "l10n/StatisticsTexts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

CustomLoggedInContainer::CustomLoggedInContainer(bool desktopSizing, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_email(new QLabel(QStringLiteral("E-mail"), this)),
      m_userId(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    // A 40 px inset keeps both headings clear of the curved corners.
    row->setContentsMargins(40, 0, 40, 0);
    row->addWidget(m_email);
    row->addStretch(1);
    row->addWidget(m_userId);
    for (QLabel* label : {m_email, m_userId})
        label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    m_userId->setText(StatisticsTexts::userId.text(this));
    windowResized();
}

void CustomLoggedInContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + 20);
    // Each top corner is a quadratic curve with its control point at the rectangle's corner,
    // running 20 px along each edge.
    path.quadTo(r.topLeft(), QPointF(r.left() + 20, r.top()));
    path.lineTo(r.right() - 20, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 20));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

void CustomLoggedInContainer::windowResized() {
    // The desktop font follows the window's height; the compact font follows its width.
    const QFont font = AppFonts::outfit(m_desktop ? 0.017 * H() : 0.032 * W(), QFont::Bold);
    // 5 % of the window's height, or the heads' line where it stands taller (a wide window).
    setFixedHeight(qMax(px(0.05 * H()), QFontMetrics(font).height()));
    m_email->setFont(font);
    m_userId->setFont(font);
}

void CustomLoggedInContainer::changeEvent(QEvent* event) {
    SizedWidget::changeEvent(event);
    // Only the translated user-id heading changes on a language switch.
    if (event->type() == QEvent::LanguageChange)
        m_userId->setText(StatisticsTexts::userId.text(this));
}
