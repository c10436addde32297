/*
 * Builds the compact top bar as one horizontal row. At the start is a back arrow or a plain-text
 * title, then a stretch. Unless on the bookshelf, a sign-out or menu icon follows, and the row
 * ends with a spacer, the theme icon and the theme switch. Sizes that depend on the window are set
 * in windowResized, which the constructor calls once at its end.
 */
#include "CustomAppBar.h"

#include "AppFonts.h"
#include "BackAction.h"
#include "Components/Styles.h"
#include "Glyphs.h"
#include "IconTap.h"
#include "SignOutEntry.h"
#include "ThemeIcon.h"
#include "ThemeSwitch.h"
#include "Utils/AppPaths.h"

#include <QHBoxLayout>
#include <QLabel>

CustomAppBar::CustomAppBar(QString title, Options options, QWidget* parent)
    : SizedWidget(parent), m_gap(new QWidget(this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(0.55, this)) {
    setObjectName(QStringLiteral("appBar"));
    // The theme's bar background comes from the style sheet, which a plain widget does not paint.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(0);
    // Only one of m_back and m_title is created. The other stays null, which windowResized checks
    // and the accessors return as it is.
    if (options.isBackButton) {
        m_back = new IconTap(
            Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 22,
            [this] { BackAction::pop(this); }, this);
        row->addWidget(m_back);
    } else {
        m_title = new QLabel(title, this);
        // Plain text, so a title holding markup characters is shown literally.
        m_title->setTextFormat(Qt::PlainText);
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
        row->addWidget(m_title);
    }
    row->addStretch(1);
    // On the bookshelf neither icon exists. Elsewhere the sign-out icon takes the menu icon's
    // place when asked for.
    if (!options.isBookshelf) {
        if (options.isLogoutButton) {
            m_logout = new IconTap(
                Glyphs::icon(Glyphs::Glyph::Logout, QColor(Styles::accent)), 27, [this] { showExitPopup(); },
                this);
            row->addWidget(m_logout);
        } else {
            m_menu = new IconTap(
                QIcon(AppPaths::asset(QStringLiteral("assets/icons/menu_icon.png"))), 24,
                [this] { Q_EMIT menuRequested(); }, this);
            row->addWidget(m_menu);
        }
    }
    // The gap's width is set only in windowResized, so it is zero-free spacing before the theme
    // icon once that has run.
    row->addWidget(m_gap);
    row->addWidget(m_themeIcon);
    row->addWidget(m_switch);
    windowResized();
}

CustomAppBar::CustomAppBar(QString title, QWidget* parent)
    : CustomAppBar(std::move(title), Options{}, parent) {}

void CustomAppBar::showExitPopup() {
    SignOutEntry::showCompact(this);
}

void CustomAppBar::windowResized() {
    // Only the title and menu icon are resized here. The back arrow and sign-out icon keep the
    // sides they were built with, 22 and 27.
    if (m_title)
        m_title->setFont(AppFonts::outfit(0.07 * W()));
    if (m_menu)
        m_menu->setIconSide(px(0.057 * W()));
    m_gap->setFixedWidth(px(0.04 * W()));
    m_themeIcon->setIconWidth(px(0.055 * W()));
}
