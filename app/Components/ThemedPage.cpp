/*
 * Paints a page in the theme's primary colour and keeps it in step with DarkThemeProvider, which
 * is found through Providers on construction, parent change or show. Until a provider is found,
 * isDark() is false, so the light colours apply.
 */
#include "ThemedPage.h"

#include "Components/Styles.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"

#include <QEvent>
#include <QPainter>

ThemedPage::ThemedPage(QWidget* parent) : SizedWidget(parent) {
    setAutoFillBackground(false);
    attach();
}

bool ThemedPage::isDark() const {
    return m_theme && m_theme->darkTheme();
}

QColor ThemedPage::primaryColor() const {
    return Styles::themeData(isDark()).primaryColor;
}

bool ThemedPage::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return SizedWidget::event(event);
}

void ThemedPage::attach() {
    if (m_theme)
        return;
    if (Providers* providers = Providers::of(this)) {
        m_theme = providers->get<DarkThemeProvider>();
        connect(m_theme, &DarkThemeProvider::notified, this, [this] {
            themeChanged();
            update();
        });
        // Run once on attaching, so that a subclass picks up the current theme and not only later
        // changes.
        themeChanged();
        update();
    }
}

void ThemedPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), primaryColor());
}
