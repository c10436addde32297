/*
 * Lays out the compact reading-list bar as one row: a back tap that pops the nearest Navigator,
 * the title label, a stretch, then the theme icon and switch. windowResized scales the back icon
 * and the title font with the window. The constructor calls it once, so the first sizes are set
 * before any resize.
 */
#include "ReadingListAppBar.h"

#include "Components/AppFonts.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/Styles.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "Shared/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>

ReadingListAppBar::ReadingListAppBar(QWidget* parent)
    : SizedWidget(parent), m_back(new IconTap(
                               Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 24,
                               [this] {
                                   // With no Navigator above the bar, the back tap does nothing.
                                   if (Navigator* navigator = Navigator::of(this))
                                       navigator->pop();
                               },
                               this)),
      m_title(new QLabel(QStringLiteral(" Reading List:"), this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(0.55, this)) {
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(m_themeIcon);
    row->addWidget(m_switch);
    windowResized();
}

void ReadingListAppBar::windowResized() {
    // The icon side is 5.6% of the window width, e.g. px(56) at a width of 1000.
    m_back->setIconSide(px(0.056 * W()));
    // The title font is 2.5% of the window height, e.g. 20 at a height of 800.
    m_title->setFont(AppFonts::outfit(0.025 * H(), QFont::DemiBold));
}
