/*
 * Builds the shared frame of the desktop statistics screens: a header above a row of two gradient
 * panels with equal stretches around them, each panel holding a scrolling column. The left panel's
 * fixed head (back tap, heading, filters and date-range labels) goes into the left column first.
 * Screens reach the columns through the header's accessors and append their own rows after
 * construction. windowResized scales the page margins and spacing to the window. paintEvent draws
 * a cover-fitted picture behind the left part of the page, after the base class has painted.
 */
#include "StatisticsPage.h"

#include "Components/Analytics/StatisticsGlyphs.h"
#include "Components/AppFonts.h"
#include "Components/BackAction.h"
#include "Components/CustomGradientContainer.h"
#include "Components/CustomImageOfGradientContainer.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Utils/AppPaths.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// A panel's scrolling column. A hidden thumb is styled on the panel's own bar only: a rule on the
// area would reach the bars of the lists and grids inside it, which keep the orange thumb.
QScrollArea* scrollingColumn(QVBoxLayout** column, bool hiddenThumb) {
    // The area takes ownership of content through setWidget. The caller takes the area by placing
    // it in a container.
    auto* area = new QScrollArea();
    auto* content = new QWidget();
    content->setAttribute(Qt::WA_TranslucentBackground);
    *column = new QVBoxLayout(content);
    (*column)->setContentsMargins(24, 20, 24, 20);
    area->setWidget(content);
    // Resizable, so the content follows the area's width and grows only downward; the vertical bar
    // shows only when the column is taller than the viewport.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // With horizontal scrolling off, content wider than the panel is squeezed to the panel's width
    // rather than scrolled.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selector reaches the viewport and the content widget, the area's grandchildren, so the
    // container's gradient shows through both.
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The bar keeps an 8 px track painted transparent, with zero-height arrow buttons, so only the
    // thumb's paint differs from a visible bar.
    if (hiddenThumb)
        area->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; }"
                           "QScrollBar::handle:vertical { background: transparent; }"
                           "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
    return area;
}
} // namespace

// m_leftPanelColumn is created on m_left here. m_leftColumn and m_rightColumn are set only when
// scrollingColumn runs in the body below.
StatisticsPage::StatisticsPage(HiddenThumbs hidden, QWidget* parent)
    : StatisticsPageBase(parent), m_header(new AppBarDesktop(QStringLiteral("Profile"), this)),
      m_panels(new QWidget(this)), m_left(new QWidget(this)), m_leftPanelColumn(new QVBoxLayout(m_left)) {
    auto* row = new QHBoxLayout(m_panels);
    row->setContentsMargins(0, 0, 0, 0);
    // Three equal stretches share the width the two panels leave, so the panels sit evenly spaced.
    row->addStretch(1);
    // scrollingColumn writes m_leftColumn through the pointer before the container is built. The
    // left thumb is hidden for both HiddenThumbs values.
    row->addWidget(new CustomGradientContainer(false, scrollingColumn(&m_leftColumn, true), m_panels));
    row->addStretch(1);
    row->addWidget(new CustomGradientContainer(
        true, scrollingColumn(&m_rightColumn, hidden == HiddenThumbs::Both), m_panels));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_header);
    // Stretch 1 gives the panel row all the height the header leaves.
    column->addWidget(m_panels, 1);

    m_leftPanelColumn->setContentsMargins(0, 0, 0, 0);
    auto* backRow = new QHBoxLayout();
    // The back tap pops through BackAction, with this page as its context.
    auto* back = new TapArea([this] { BackAction::pop(this); }, m_left);
    back->setCursor(Qt::PointingHandCursor);
    auto* arrow = new QLabel(back);
    // The glyph is rendered at the page's device pixel ratio, so the 28-size arrow stays sharp on
    // high-density screens.
    arrow->setPixmap(StatisticsGlyphs::pixmap(StatisticsGlyphs::Glyph::Back, QColor(Styles::accent), 28,
                                              devicePixelRatioF()));
    auto* backLayout = new QHBoxLayout(back);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->addWidget(arrow);
    backRow->addWidget(back);
    backRow->addStretch(1);
    backRow->addWidget(new CustomImageOfGradientContainer(m_left));
    m_leftPanelColumn->addLayout(backRow);
    QLabel* heading = text(QStringLiteral("Analytics"), m_left);
    heading->setFont(AppFonts::outfit(30, QFont::Bold));
    m_leftPanelColumn->addWidget(heading);
    QLabel* filters = text(QString(), m_left);
    // The text comes from PickedTexts::keepText with StatisticsTexts::filters, not from the empty
    // constructor argument.
    PickedTexts::keepText(filters, StatisticsTexts::filters);
    filters->setFont(AppFonts::outfit(18, QFont::DemiBold));
    m_leftPanelColumn->addWidget(filters);
    QLabel* range = text(QString(), m_left, QColor(Styles::accent));
    PickedTexts::keepText(range, StatisticsTexts::dateRange);
    range->setFont(AppFonts::outfit(16, QFont::Medium));
    m_leftPanelColumn->addWidget(range);
    // The head widget enters the scroll column after its children are laid out; screens add their
    // rows below it through leftPanelColumn.
    m_leftColumn->addWidget(m_left);

    // Applies the window-dependent margins once now, since the page layout exists only from this
    // point.
    windowResized();
}

// Plain text keeps markup characters in a value shown literally. The default, invalid colour
// leaves the label's colour to the inherited style.
QLabel* StatisticsPage::text(const QString& value, QWidget* parent, const QColor& color) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

void StatisticsPage::windowResized() {
    // Example: a 1000x800 window gives side margins from 30, top 16 and bottom 24, and spacing 16,
    // each before px.
    layout()->setContentsMargins(px(0.03 * W()), px(0.02 * H()), px(0.03 * W()), px(0.03 * H()));
    layout()->setSpacing(px(0.02 * H()));
}

void StatisticsPage::paintEvent(QPaintEvent* event) {
    StatisticsPageBase::paintEvent(event);
    // Loaded once for every page through a function-local static. A missing file gives a null
    // pixmap, and then only the base paints.
    static const QPixmap picture(AppPaths::asset(QStringLiteral("assets/images/profileDesktop.png")));
    if (picture.isNull())
        return;
    // Scaled to cover the left 70 % of the width.
    QPainter p(this);
    const QRect area(0, 0, qRound(0.7 * width()), height());
    const QPixmap scaled =
        picture.scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The clip keeps the overflow of the expanded picture out of the right 30 %.
    p.setClipRect(area);
    // Centres the scaled picture on the area. Example: a 1000x600 page gives a 700x600 area; a
    // 1400x700 picture scales by 600/700 to 1200x600, so it is drawn at x = -(1200-700)/2 = -250
    // and y = 0.
    p.drawPixmap(area.left() - (scaled.width() - area.width()) / 2,
                 area.top() - (scaled.height() - area.height()) / 2, scaled);
}
