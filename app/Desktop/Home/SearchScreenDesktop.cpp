/*
 * Shows every recommendation in a three-column lazy grid under a header with a back link, which
 * pops the nearest navigator, and the app logo. The grid's count is set only by rebuild, which the
 * link runs when TopPicksProvider or RecommendationProvider change, so the cell callbacks read
 * m_link only after it exists. A drag from the screen's edge opens the reading list drawer, and a
 * tap on a card pushes its book page.
 */
#include "SearchScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/EdgeDragOpener.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Shared/Collections/CustomReadingListDrawer.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Home/SearchViewBookDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SearchScreenDesktop::SearchScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_grid(new LazyGrid(3, 0.7, this)) {
    setObjectName(QStringLiteral("SearchScreenDesktop"));
    // The back link pops only when a navigator is found above the page.
    auto* back = new TapArea(
        [this] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->pop();
        },
        this);
    back->setObjectName(QStringLiteral("back"));
    back->setCursor(Qt::PointingHandCursor);
    m_arrow = new QLabel(back);
    m_title = new QLabel(QStringLiteral(" Recommendations"), back);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* backRow = new QHBoxLayout(back);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->addWidget(m_arrow);
    backRow->addWidget(m_title);
    auto* logo = new AppLogo(this);
    logo->setWidthFraction(0.15);
    auto* header = new QHBoxLayout();
    header->addWidget(back);
    header->addStretch(1);
    header->addWidget(logo);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 24);
    column->addLayout(header, 1);
    column->addWidget(m_grid, 6);
    m_drawer = new CustomReadingListDrawer(this, false);
    new EdgeDragOpener(this, [this] { m_drawer->open(); });
    windowResized();

    // Cell numbers are positions in the provider's recommendation list directly, with no filtering
    // by type as on the home screen.
    m_grid->setBuilder([this](int r, QWidget* parentWidget) -> QWidget* {
        // Not marked as a favourite: the heart stays grey here; its tap still answers "Already
        // favourite" for one.
        auto* card = new SearchViewBookDesktop(
            HomeEntries::recommendationResultCard(*m_link->get<RecommendationProvider>(), std::size_t(r)),
            parentWidget);
        card->setOnTap([this, r] { openBook(std::size_t(r)); });
        return card;
    });
    m_grid->setKeyOf(
        [this](int r) { return m_link->get<RecommendationProvider>()->getBookId(std::size_t(r)); });
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<TopPicksProvider>();
            m_link->listen<RecommendationProvider>();
        },
        [this] { rebuild(); });
}

void SearchScreenDesktop::rebuild() {
    auto* recommendations = m_link->get<RecommendationProvider>();
    // Without the provider the grid is emptied to zero cells.
    m_grid->setCount(recommendations ? int(recommendations->count()) : 0);
}

void SearchScreenDesktop::openBook(std::size_t index) {
    auto* recommendations = m_link->get<RecommendationProvider>();
    Navigator* navigator = Navigator::of(this);
    // Nothing opens until both the provider and a navigator can be found.
    if (!recommendations || !navigator)
        return;
    // The page gets the document's address and type as well, so that its Download works.
    navigator->push(new BookPageScreenDesktop(HomeEntries::recommendationPage(*recommendations, index)),
                    {RouteNames::bookPageScreenDesktop, {}});
}

void SearchScreenDesktop::windowResized() {
    // Fractions of the window's width, followed when the window changes.
    m_arrow->setPixmap(Glyphs::pixmap(Glyphs::Glyph::ArrowBack, QColor(Styles::accent), px(0.011 * W())));
    m_title->setFont(AppFonts::outfit(0.011 * W(), QFont::DemiBold));
    // The grid's gaps follow both the width and the height, unlike the header.
    m_grid->setSpacing(px(0.02 * W()), px(0.03 * H()));
}
