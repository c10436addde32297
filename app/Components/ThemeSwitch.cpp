/*
 * Draws a scalable light/dark toggle whose checked state mirrors the dark flag of
 * DarkThemeProvider. attach() looks the provider up through Providers, retrying on parent change
 * and on show until it is found; after that, sync() keeps the switch in step. A click goes through
 * nextCheckState(), which flips the state and writes it to the provider. When the provider then
 * notifies, sync() sees the state already matching and only repaints.
 */
#include "ThemeSwitch.h"

#include "Components/Styles.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The natural size of the switch, before scaling.
constexpr int kNaturalWidth = 59;
constexpr int kNaturalHeight = 39;
} // namespace

ThemeSwitch::ThemeSwitch(qreal scale, QWidget* parent) : QAbstractButton(parent), m_scale(scale) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // A tap target like the others: no keyboard focus, which nothing would show.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    attach();
}

void ThemeSwitch::setScale(qreal scale) {
    m_scale = scale;
    setFixedSize(sizeHint());
    updateGeometry();
}

QSize ThemeSwitch::sizeHint() const {
    // Scale 1 gives 59×39. Scale 0.5 gives 30×20, since 29.5 and 19.5 round up. The floors of 12
    // and 8 keep a tiny scale drawable.
    return QSize(qMax(12, qRound(kNaturalWidth * m_scale)), qMax(8, qRound(kNaturalHeight * m_scale)));
}

bool ThemeSwitch::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QAbstractButton::event(event);
}

void ThemeSwitch::attach() {
    if (m_theme)
        return;
    if (Providers* providers = Providers::of(this)) {
        m_theme = providers->get<DarkThemeProvider>();
        connect(m_theme, &DarkThemeProvider::notified, this, &ThemeSwitch::sync);
        sync();
    }
}

void ThemeSwitch::sync() {
    if (m_theme && isChecked() != m_theme->darkTheme()) {
        // Blocked so that mirroring the provider emits no toggled signal, as a user click would.
        const QSignalBlocker blocker(this);
        setChecked(m_theme->darkTheme());
    }
    update();
}

void ThemeSwitch::nextCheckState() {
    // The provider may still be unattached if no show or parent change has come yet.
    attach();
    const bool next = !isChecked();
    setChecked(next);
    if (m_theme)
        m_theme->setDarkTheme(next);
}

void ThemeSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath background;
    background.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(background, QColor(0xFF4285F4));
    const QRectF track =
        box.adjusted(box.width() * 0.14, box.height() * 0.3, -box.width() * 0.14, -box.height() * 0.3);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.fillPath(trackPath, QColor(0xFFF5F5F5));
    const qreal r = box.height() * 0.32;
    // While checked (dark), the thumb sits at the track's right end, otherwise at its left. Its
    // centre is inset by 0.6 of its radius.
    const qreal x = isChecked() ? track.right() - r * 0.6 : track.left() + r * 0.6;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Styles::accent));
    p.drawEllipse(QPointF(x, box.center().y()), r, r);
}
