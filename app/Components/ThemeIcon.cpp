/*
 * Shows the moon or sun picture at a set width, following the dark flag of the DarkThemeProvider
 * found through Providers. The provider may not be reachable at construction, so attach() is
 * retried on parent change and on show. Once a provider is found, its notifications run sync(),
 * which reloads and rescales the picture.
 */
#include "ThemeIcon.h"

#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Utils/AppPaths.h"

#include <QEvent>

ThemeIcon::ThemeIcon(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    attach();
    sync();
}

void ThemeIcon::setIconWidth(int width) {
    m_width = qMax(1, width);
    sync();
}

QString ThemeIcon::assetPath() const {
    return m_theme && m_theme->darkTheme() ? QStringLiteral("assets/icons/moon_icon.png")
                                           : QStringLiteral("assets/icons/sun_icon.png");
}

bool ThemeIcon::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QLabel::event(event);
}

void ThemeIcon::attach() {
    if (m_theme)
        return;
    if (Providers* providers = Providers::of(this)) {
        m_theme = providers->get<DarkThemeProvider>();
        connect(m_theme, &DarkThemeProvider::notified, this, &ThemeIcon::sync);
        sync();
    }
}

void ThemeIcon::sync() {
    const QPixmap picture(AppPaths::asset(assetPath()));
    const qreal ratio = devicePixelRatioF();
    QPixmap scaled =
        picture.isNull() ? picture : picture.scaledToWidth(qRound(m_width * ratio), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    setPixmap(scaled);
    // The height follows the picture's aspect at the logical width. For example, a 48×32 asset at
    // width 24 and ratio 2 scales to 48×32 device pixels, which is 16 logical. A missing asset
    // gives a square.
    setFixedSize(m_width, qMax(1, scaled.isNull() ? m_width : qRound(scaled.height() / ratio)));
}
