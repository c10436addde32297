/*
 * Builds one clickable profile row from an icon label and a text label, both watched by the row's
 * own event filter. Entering or leaving either label reports hover to the onHover callback; the
 * row keeps no hover flag and only draws what restyle is told. A left-button release on the text,
 * or on the icon when iconTaps is set, runs onTap. restyle tints the kept source picture afresh at
 * the text size on each call, so repeated calls never tint an already tinted image.
 */
#include "ProfileRowDesktop.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The picture in one colour, its shape kept.
QPixmap tinted(const QPixmap& source, const QColor& color, int size) {
    // A null source gives an empty pixmap, so a missing asset shows no icon.
    if (source.isNull())
        return {};
    // The picture is fitted inside size × size with its proportions kept: a 48×24 source at size
    // 16 becomes 16×8.
    QPixmap scaled = source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&scaled);
    // SourceIn keeps the fill colour only where the scaled picture has alpha, so the outline
    // survives and every visible pixel takes the one colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(scaled.rect(), color);
    return scaled;
}
} // namespace

ProfileRowDesktop::ProfileRowDesktop(QPixmap icon, QString label, bool iconTaps,
                                     std::function<void(bool)> onHover, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent), m_source(std::move(icon)), m_icon(new QLabel(this)), m_text(new QLabel(label, this)),
      m_iconTaps(iconTaps), m_onHover(std::move(onHover)), m_onTap(std::move(onTap)) {
    // Plain text means a label is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    for (QLabel* part : {m_icon, m_text}) {
        part->setCursor(Qt::PointingHandCursor);
        part->setAttribute(Qt::WA_Hover);
        // Filtering on the labels lets the row see their pointer events without subclassing
        // QLabel.
        part->installEventFilter(this);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_icon);
    row->addWidget(m_text);
    row->addStretch(1);
}

void ProfileRowDesktop::restyle(bool hovered, bool dark, int textSize) {
    // Unhovered icons are grey in both themes; only the unhovered text depends on dark.
    const QColor iconColor = hovered ? QColor(Styles::accent) : QColor(0xFF7A7A7A);
    const QColor textColor =
        hovered ? QColor(Styles::accent) : (dark ? QColor(0xFFFFFBF6) : QColor(0xFF222227));
    m_icon->setPixmap(tinted(m_source, iconColor, textSize));
    m_text->setFont(AppFonts::outfit(textSize));
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(textColor.name()));
}

bool ProfileRowDesktop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        m_onHover(true);
        break;
    case QEvent::Leave:
        m_onHover(false);
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onText = watched == m_text;
        // A right click, or a click on the icon of a row with iconTaps false, does nothing.
        if (mouse->button() == Qt::LeftButton && (onText || m_iconTaps) && m_onTap)
            m_onTap();
        break;
    }
    default:
        break;
    }
    // The event is passed on to the base filter, so the labels still receive it after the row has
    // looked at it.
    return QWidget::eventFilter(watched, event);
}
