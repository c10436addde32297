#include "AppBarDesktop.h"

#include "Components/AppFonts.h"
#include "Components/Glyphs.h"
#include "Components/SignOutEntry.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"

#include <QHBoxLayout>
#include <QLabel>

AppBarDesktop::AppBarDesktop(QString title, QWidget* parent)
    : SizedWidget(parent), m_title(new QLabel(title, this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(0.8, this)) {
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_logout = new TapArea([this] { SignOutEntry::showDesktop(this, H(), W()); }, this);
    m_logoutText = new QLabel(QStringLiteral("Log out"), m_logout);
    m_logoutText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_logoutIcon = new QLabel(m_logout);
    auto* link = new QHBoxLayout(m_logout);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(6);
    link->addWidget(m_logoutText);
    link->addWidget(m_logoutIcon);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(m_logout);
    row->addSpacing(24);
    row->addWidget(m_themeIcon);
    row->addSpacing(6);
    row->addWidget(m_switch);
    windowResized();
}

void AppBarDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.03 * H(), QFont::DemiBold));
    m_logoutText->setFont(AppFonts::outfit(0.017 * H(), QFont::Medium));
    m_logoutIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Logout, QColor(Styles::accent), px(0.013 * W())));
    m_themeIcon->setIconWidth(px(0.015 * W()));
}
