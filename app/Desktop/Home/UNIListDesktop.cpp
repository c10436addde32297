/*
 * Builds the university panel: a title, a gap and a three-page stack (spinner, empty text, grid)
 * inside a gradient container, and fills the grid from the search provider's university list. The
 * HolderLink listens to the search, home and favourite providers, and its second callback runs
 * rebuild. rebuild picks the positions in m_shown and the stack page. The grid's builder, key and
 * updater lambdas read m_shown by cell, so m_shown must be set before setCount. A tap goes to
 * openBook, and windowResized rescales fonts and spacing from the window on construction and on
 * every show.
 */
#include "UNIListDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomGradientContainer.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Shared/Home/BookPageWidgetDesktop.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include "Components/CustomProgressIndicator.h"
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

UNIListDesktop::UNIListDesktop(bool profile, QWidget* parent)
    : SizedWidget(parent), m_profile(profile), m_title(new QLabel(QStringLiteral("UNI LIST"))),
      m_gap(new QWidget()), m_area(new QStackedWidget()),
      m_empty(new QLabel(QStringLiteral("No University Books"))), m_grid(new LazyGrid(2, 0.7)) {
    setObjectName(QStringLiteral("UNIListDesktop"));
    m_title->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    auto* spinner = new CustomProgressIndicator();
    auto* spinnerBox = new QWidget();
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // The order of these pages gives shownState its values, 0 spinner, 1 empty text and 2 grid,
    // and rebuild selects pages by these numbers, so reordering them changes both.
    m_area->addWidget(spinnerBox);
    m_area->addWidget(m_empty);
    m_area->addWidget(m_grid);

    auto* inner = new QWidget();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(18, 18, 12, 12);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addWidget(m_gap);
    column->addWidget(m_area, 1);
    auto* panel = new CustomGradientContainer(true, inner, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // Cells index m_shown, not the university list: with m_shown = {4, 7}, cell 1 builds the card
    // for university book 7 and its tap opens book 7; at() throws if the grid asks for a cell past
    // the end of m_shown.
    m_grid->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        const std::size_t index = m_shown.at(std::size_t(cell));
        auto* card = new BookPageWidgetDesktop(
            HomeEntries::universityCard(*m_link->get<SearchItemProvider>(), index), parentWidget);
        card->setOnTap([this, index] { openBook(index); });
        return card;
    });
    // The key is built from the book, not the cell position: id "12" and name "Algebra" give
    // "12|Algebra".
    m_grid->setKeyOf([this](int cell) {
        const auto card =
            HomeEntries::universityCard(*m_link->get<SearchItemProvider>(), m_shown.at(std::size_t(cell)));
        return card.bookId + QLatin1Char('|') + card.bookName;
    });
    // The static cast holds because the builder above only ever makes BookPageWidgetDesktop cells.
    m_grid->setUpdater([](int, QWidget* cell) { static_cast<BookPageWidgetDesktop*>(cell)->refresh(); });
    // The first callback registers the three providers; the second runs rebuild, so a notification
    // from any of them refreshes the title, the list and the stack page.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<SearchItemProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<FavoriteItemProvider>();
        },
        [this] { rebuild(); });
    // Applies the window-based sizes once before the first show.
    windowResized();
}

int UNIListDesktop::shownState() const {
    return m_area->currentIndex();
}

void UNIListDesktop::rebuild() {
    auto* search = m_link->get<SearchItemProvider>();
    // Without a search provider nothing changes, so the stack stays on its current page, which on
    // the first build is the spinner at index 0.
    if (!search)
        return;
    // The profile panel passes "all" and so ignores the home filter; the home panel passes the
    // home provider's current choice.
    if (m_profile) {
        m_title->setText(HomeEntries::universityTitle(*search));
        m_shown = HomeEntries::shownUniversityBooks(*search, QStringLiteral("all"));
    } else {
        m_shown =
            HomeEntries::shownUniversityBooks(*search, m_link->get<HomeProvider>()->currentHomeChoice());
        m_title->setText(HomeEntries::universityTitle(*search));
    }
    // Only the home panel shows the spinner while the provider's loader flag is set; the profile
    // panel goes straight to the empty text or the grid.
    if (!m_profile && search->loader) {
        m_area->setCurrentIndex(0);
        return;
    }
    if (m_shown.empty()) {
        m_area->setCurrentIndex(1);
        return;
    }
    m_area->setCurrentIndex(2);
    // The count comes from the m_shown just built, which the builder and key lambdas index by
    // cell.
    m_grid->setCount(int(m_shown.size()));
}

// Does nothing without a search provider or a navigator for this widget; otherwise it pushes a
// book page built for that university index under the desktop book page route name.
void UNIListDesktop::openBook(std::size_t index) {
    auto* search = m_link->get<SearchItemProvider>();
    Navigator* navigator = Navigator::of(this);
    if (!search || !navigator)
        return;
    navigator->push(new BookPageScreenDesktop(HomeEntries::universityPage(*search, index)),
                    {RouteNames::bookPageScreenDesktop, {}});
}

// Sizes are fractions of the window: with H() = 1000 the title font is 25 and the gap px(20). The
// grid spacing is 1 % of W() across and 1.5 % of H() down, and the empty text follows height on
// the profile panel and width on the home.
void UNIListDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.025 * H(), QFont::ExtraLight));
    m_gap->setFixedHeight(px(0.02 * H()));
    m_empty->setFont(m_profile ? AppFonts::outfit(0.015 * H()) : AppFonts::outfit(0.01 * W()));
    m_grid->setSpacing(px(0.01 * W()), px(0.015 * H()));
}

void UNIListDesktop::showEvent(QShowEvent* event) {
    SizedWidget::showEvent(event);
    windowResized();
}
