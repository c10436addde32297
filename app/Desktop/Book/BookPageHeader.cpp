/*
 * Builds a row with a back icon at the left and, past a stretch, the theme icon and switch at the
 * right. Tapping back emits backPressed first and then pops the nearest Navigator, so listeners
 * run while the page is still shown. windowResized scales both icons to the window width.
 */
#include "BookPageHeader.h"

#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/Styles.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "Shared/Navigator.h"

#include <QHBoxLayout>

BookPageHeader::BookPageHeader(QWidget* parent)
    : SizedWidget(parent), m_themeIcon(new ThemeIcon(this)), m_switch(new ThemeSwitch(0.8, this)) {
    m_back = new IconTap(
        Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 24,
        [this] {
            Q_EMIT backPressed();
            if (Navigator* navigator = Navigator::of(this))
                navigator->pop();
        },
        this);
    m_back->setObjectName(QStringLiteral("back"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(m_themeIcon);
    row->addSpacing(6);
    row->addWidget(m_switch);
    windowResized();
}

void BookPageHeader::windowResized() {
    // Example: a 1200-wide window gives a back icon side from 24 and a theme icon width from 18,
    // before px.
    m_back->setIconSide(px(0.02 * W()));
    m_themeIcon->setIconWidth(px(0.015 * W()));
}
