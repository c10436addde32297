/*
 * Builds the bookshelf's top bar as one row: a back arrow that pops the page, a stretch, then a
 * spacer, the theme icon and the theme switch. The constructor ends by calling windowResized,
 * which sets the window-dependent sizes.
 */
#include "CustomBookShelfAppBar.h"

#include "BackAction.h"
#include "Components/Styles.h"
#include "Glyphs.h"
#include "IconTap.h"
#include "ThemeIcon.h"
#include "ThemeSwitch.h"

#include <QHBoxLayout>

CustomBookShelfAppBar::CustomBookShelfAppBar(QWidget* parent)
    : SizedWidget(parent), m_gap(new QWidget(this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(0.55, this)) {
    setObjectName(QStringLiteral("appBar"));
    // The theme's bar background comes from the style sheet, which a plain widget does not paint.
    setAttribute(Qt::WA_StyledBackground);
    // The side of 22 given here is replaced when windowResized runs at the end of the constructor.
    m_back = new IconTap(
        Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 22, [this] { BackAction::pop(this); },
        this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(m_gap);
    row->addWidget(m_themeIcon);
    row->addWidget(m_switch);
    windowResized();
}

void CustomBookShelfAppBar::windowResized() {
    // Unlike the compact bar, the back arrow here follows the window, at 0.056 of W().
    m_back->setIconSide(px(0.056 * W()));
    m_gap->setFixedWidth(px(0.04 * W()));
    m_themeIcon->setIconWidth(px(0.057 * W()));
}
