/*
 * Builds the bar's row once and sizes its parts from the window in windowResized, which the
 * constructor also calls so the first layout already has window-based sizes. The back arrow calls
 * the shared back action with the bar as context. The Log out link opens the sign-out popup sized
 * from the window's height and width.
 */
#include "BackAndThemeAppBar.h"

#include "AppFonts.h"
#include "BackAction.h"
#include "Components/Styles.h"
#include "Glyphs.h"
#include "IconTap.h"
#include "SignOutEntry.h"
#include "TapArea.h"
#include "ThemeIcon.h"
#include "ThemeSwitch.h"

#include <QHBoxLayout>
#include <QLabel>

BackAndThemeAppBar::BackAndThemeAppBar(QWidget* parent)
    : SizedWidget(parent), m_gap(new QWidget(this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(1.0, this)) {
    setObjectName(QStringLiteral("appBar"));
    // The theme's bar background comes from the style sheet, which a plain widget does not paint.
    setAttribute(Qt::WA_StyledBackground);
    m_back = new IconTap(
        Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 16, [this] { BackAction::pop(this); },
        this);
    // The link is a tap area holding its own row of text, gap and icon, so a tap anywhere on that
    // row opens the popup.
    auto* link = new TapArea([this] { showExitPopup(H(), W()); }, this);
    m_logoutLink = link;
    m_logoutText = new QLabel(QStringLiteral("Log out"), link);
    m_logoutText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_logoutIcon = new QLabel(link);
    auto* linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(0);
    m_logoutGap = new QWidget(link);
    linkRow->addWidget(m_logoutText);
    linkRow->addWidget(m_logoutGap);
    linkRow->addWidget(m_logoutIcon);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(link);
    row->addWidget(m_gap);
    row->addWidget(m_themeIcon);
    row->addWidget(m_switch);
    windowResized();
}

void BackAndThemeAppBar::showExitPopup(qreal height, qreal width) {
    SignOutEntry::showReadingListBar(this, height, width);
}

// Heights follow H() and widths W(). The switch scale is 0.00035 of the width but never below 0.3:
// a 1000-pixel window gives 0.35, a 600-pixel one 0.3.
void BackAndThemeAppBar::windowResized() {
    m_back->setIconSide(px(0.02 * H()));
    m_logoutText->setFont(AppFonts::outfit(0.017 * H(), QFont::Medium));
    m_logoutGap->setFixedWidth(px(0.01 * W()));
    const int iconSide = px(0.013 * W());
    m_logoutIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Logout, QColor(Styles::accent), iconSide));
    m_gap->setFixedWidth(px(0.05 * W()));
    m_themeIcon->setIconWidth(px(0.015 * W()));
    m_switch->setScale(qMax(0.3, W() * 0.00035));
}
