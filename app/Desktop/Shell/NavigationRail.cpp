/*
 * Builds the main shell's side rail as a column holding the logo and four tap areas whose icon and
 * label colours follow the selected index. A tap only emits destinationSelected with the tab's
 * position; tapping alone changes no colour, and only setSelectedIndex restyles. Sizes come from
 * windowResized, and the background from setDark and paintEvent.
 */
#include "NavigationRail.h"

#include "Components/AppFonts.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 30;
constexpr int kLogoWidth = 69;
// Indexed by tab position in step with labels(): entry i is drawn for label i, so both lists must
// keep the same order and length.
const Glyphs::Glyph kGlyphs[] = {Glyphs::Glyph::Home, Glyphs::Glyph::Book, Glyphs::Glyph::Heart,
                                 Glyphs::Glyph::Person};
} // namespace

QStringList NavigationRail::labels() {
    // English in both languages.
    return {QStringLiteral("Home"), QStringLiteral("Bookshelf"), QStringLiteral("Favorites"),
            QStringLiteral("Profile")};
}

NavigationRail::NavigationRail(QWidget* parent)
    : SizedWidget(parent), m_topGap(new QWidget(this)), m_logo(new QLabel(this)) {
    setObjectName(QStringLiteral("navigationRail"));
    const QPixmap logo(AppPaths::asset(QStringLiteral("assets/images/tdlbook.png")));
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaledToWidth(kLogoWidth, Qt::SmoothTransformation));
    m_logo->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    column->addWidget(m_topGap);
    column->addWidget(m_logo);
    // The tabs sit near the top: alignment -0.9 leaves 5 % of the free space above them.
    column->addStretch(1);
    const QStringList names = labels();
    for (int i = 0; i < names.size(); ++i) {
        // The lambda captures the index by value, so each tab reports its own position after the
        // loop has moved on.
        auto* tab = new TapArea([this, i] { Q_EMIT destinationSelected(i); }, this);
        tab->setObjectName(QStringLiteral("railTab") + names[i]);
        auto* icon = new QLabel(tab);
        icon->setAlignment(Qt::AlignCenter);
        auto* text = new QLabel(names[i], tab);
        text->setAlignment(Qt::AlignCenter);
        auto* tabColumn = new QVBoxLayout(tab);
        tabColumn->setContentsMargins(0, 10, 0, 10);
        tabColumn->setSpacing(4);
        tabColumn->addWidget(icon);
        tabColumn->addWidget(text);
        column->addWidget(tab);
        m_tabs.append(tab);
        m_icons.append(icon);
        m_texts.append(text);
    }
    column->addStretch(19);
    restyle();
    windowResized();
}

void NavigationRail::setSelectedIndex(int index) {
    m_selected = index;
    restyle();
}

void NavigationRail::setDark(bool dark) {
    m_dark = dark;
    update();
}

QColor NavigationRail::backgroundColor() const {
    return m_dark ? QColor(Styles::darkRail) : QColor(Qt::white);
}

void NavigationRail::windowResized() {
    m_topGap->setFixedHeight(px(0.08 * H()));
    // The floor of 85 is the logo's 69 pixels plus the column's 8-pixel margin on each side, so
    // the logo is not clipped however narrow the window.
    setMinimumWidth(qMax(px(0.06 * W()), kLogoWidth + 16));
    for (QLabel* text : m_texts)
        text->setFont(AppFonts::outfit(13, QFont::Medium));
}

void NavigationRail::restyle() {
    for (int i = 0; i < m_tabs.size(); ++i) {
        // An index outside 0 to 3 matches no tab, so every tab then takes the light accent.
        const QColor color = i == m_selected ? QColor(Styles::accent) : QColor(Styles::accentLight);
        // Icons are rendered at the widget's device pixel ratio so they stay sharp on high-density
        // screens. The colours do not depend on m_dark, so the theme changes only the painted
        // background.
        m_icons[i]->setPixmap(Glyphs::pixmap(kGlyphs[i], color, kIconSize, devicePixelRatioF()));
        m_texts[i]->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    }
}

void NavigationRail::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), backgroundColor());
}
