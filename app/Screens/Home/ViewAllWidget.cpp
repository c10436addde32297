/*
 * Shows a section title beside an accent-coloured, localised "View all" label and runs the stored
 * action when tapped. tap() is public and does nothing when no action was given; a left click
 * released inside the row calls it.
 */
#include "ViewAllWidget.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "l10n/CompactHomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

ViewAllWidget::ViewAllWidget(QString title, std::function<void()> onTap, QWidget* parent)
    : SizedWidget(parent), m_onTap(std::move(onTap)), m_title(new QLabel(title, this)),
      m_link(new QLabel(this)) {
    PickedTexts::keepText(m_link, CompactHomeTexts::viewAll);
    setObjectName(QStringLiteral("ViewAllWidget"));
    setCursor(Qt::PointingHandCursor);
    m_title->setTextFormat(Qt::PlainText);
    m_link->setTextFormat(Qt::PlainText);
    m_link->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_title, 1);
    row->addWidget(m_link);
    windowResized();
}

void ViewAllWidget::tap() {
    if (m_onTap)
        m_onTap();
}

void ViewAllWidget::windowResized() {
    // Phone-sized proportions, kept to the height in a wide window.
    m_title->setFont(AppFonts::outfit(std::min(0.045 * W(), 0.03 * H()), QFont::DemiBold));
    m_link->setFont(AppFonts::outfit(std::min(0.035 * W(), 0.022 * H())));
}

void ViewAllWidget::mouseReleaseEvent(QMouseEvent* event) {
    SizedWidget::mouseReleaseEvent(event);
    // Releasing the button outside the row cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}
