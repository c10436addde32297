/*
 * Builds the compact statistics overview: the back row, the filter heading, the range buttons and
 * a stack that shows a spinner, an error label or the seven tiles. Attaching starts fetchData,
 * which awaits the provider's first load for the first range label, records whether it failed and
 * calls rebuild. rebuild reads the provider and the home state to pick the stack page and to fill
 * the tile values, the weekday chart and the keyword grid. Tile taps either push detail pages
 * through pushPage or flip the home state's band flags, and rebuild then redraws the bands.
 */
#include "AnalyticsComponent.h"

#include "AverageSessionComponent.h"
#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/Analytics/CustomBarChart.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/CustomKeywordButtonText.h"
#include "Components/Analytics/DateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Styles.h"
#include "IndividualStatisticScreen.h"
#include "LoggedInUsersComponent.h"
#include "NonLoggedInUsersComponent.h"
#include "PopularBooksScreen.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/HomeProvider.h"
#include "TotalUsersComponent.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using Glyph = StatisticsGlyphs::Glyph;
using Request = AnalyticsProvider::Request;
} // namespace

AnalyticsComponent::AnalyticsComponent(QWidget* parent)
    : CompactStatisticsPage(parent), m_back(new CustomAnalyticBackButton(true, QString(), this)),
      m_range(new DateRangeCustomButtons(false, this)), m_list(new QStackedWidget(this)),
      m_spinner(new QWidget(m_list)), m_error(new QLabel(m_list)), m_tiles(new QWidget(m_list)),
      m_chart(new CustomBarChart({}, 1.6, m_tiles)), m_keywords(new KeywordGrid(false, QString(), m_tiles)) {
    setObjectName(QStringLiteral("AnalyticsComponent"));
    m_back->chip()->setOnTap(
        [this] { pushPage(new IndividualStatisticScreen(), QStringLiteral("IndividualStatisticScreen")); });
    m_back->chip()->setCursor(Qt::PointingHandCursor);
    column()->addWidget(m_back);
    auto* filters = new QLabel(this);
    PickedTexts::keepText(filters, StatisticsTexts::filters);
    filters->setFont(AppFonts::outfit(18, QFont::DemiBold));
    column()->addWidget(filters);
    column()->addWidget(m_range);

    (new QVBoxLayout(m_spinner))->addWidget(new CustomProgressIndicator(m_spinner), 0, Qt::AlignCenter);
    PickedTexts::keepText(m_error, AppTexts::somethingWentWrong);
    m_error->setAlignment(Qt::AlignCenter);
    auto* tiles = new QVBoxLayout(m_tiles);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(0);
    // One row of the tile table: which tile it is, its icon and colour, and its translated title.
    struct Spec {
        Tile tile;
        Glyph icon;
        QColor color;
        TextPair title;
    };
    const Spec specs[] = {
        {Tile::TotalUsers, Glyph::Person, StatisticsGlyphs::iconGrey(), StatisticsTexts::totalUsers},
        {Tile::LoggedInUsers, Glyph::Person, QColor(Styles::accent), StatisticsTexts::loggedInUsers},
        {Tile::NonLoggedInUsers, Glyph::Person, QColor(Styles::orange), StatisticsTexts::nonLoggedInUsers},
        {Tile::AverageSession, Glyph::Timer, StatisticsGlyphs::iconGrey(),
         StatisticsTexts::averageSessionDuration},
        {Tile::MostActiveDays, Glyph::Calendar, StatisticsGlyphs::iconGrey(),
         StatisticsTexts::mostActiveDays},
        {Tile::TopKeywords, Glyph::Search, StatisticsGlyphs::iconGrey(), StatisticsTexts::topSearchKeywords},
        {Tile::PopularBooks, Glyph::Book, StatisticsGlyphs::iconGrey(),
         StatisticsTexts::popularBooksByInstitution},
    };
    // Each tile gets its row options in two passes: the first switch sets the value layout or the
    // unfolding band and the trailing tap, and the second sets the title tap.
    for (const Spec& spec : specs) {
        CustomFilterIconTextRow::Options options;
        options.icon = spec.icon;
        options.iconColor = spec.color;
        options.desktopSizing = false;
        options.trailingCircle = true;
        switch (spec.tile) {
        case Tile::TotalUsers:
        case Tile::LoggedInUsers:
        case Tile::NonLoggedInUsers:
        case Tile::AverageSession:
            // The value in a wide box without fill; a tap on it does nothing.
            options.valueAtRight = true;
            options.plainCircle = true;
            break;
        // The chart lives in this tile's band. The trailing tap only flips the home state, and the
        // band's size follows in rebuild.
        case Tile::MostActiveDays:
            options.showSecondText = true;
            options.trailingIcon = Glyph::Down;
            options.band = m_chart;
            options.trailingTap = [this] {
                if (home())
                    home()->setActiveDays();
            };
            break;
        case Tile::TopKeywords:
            options.trailingIcon = Glyph::Down;
            options.band = m_keywords;
            options.trailingTap = [this] {
                if (home())
                    home()->setTopKeyWords();
            };
            break;
        case Tile::PopularBooks:
            options.trailingTap = [this] {
                pushPage(new PopularBooksScreen(), QStringLiteral("PopularBooksScreen"));
            };
            break;
        }
        // MostActiveDays and TopKeywords fall to default and get no title tap.
        switch (spec.tile) {
        case Tile::TotalUsers:
            options.titleTap = [this] {
                pushPage(new TotalUsersComponent(), QStringLiteral("TotalUsersComponent"));
            };
            break;
        case Tile::LoggedInUsers:
            options.titleTap = [this] {
                pushPage(new LoggedInUsersComponent(), QStringLiteral("LoggedInUsersComponent"));
            };
            break;
        case Tile::NonLoggedInUsers:
            options.titleTap = [this] {
                pushPage(new NonLoggedInUsersComponent(), QStringLiteral("NonLoggedInUsersComponent"));
            };
            break;
        case Tile::AverageSession:
            options.titleTap = [this] {
                pushPage(new AverageSessionComponent(), QStringLiteral("AverageSessionComponent"));
            };
            break;
        case Tile::PopularBooks:
            // Copies the trailing tap set above, so the title and the trailing circle both push
            // the popular books page. This only works because the first switch runs before this
            // one.
            options.titleTap = options.trailingTap;
            break;
        default:
            break;
        }
        auto* row = new CustomFilterIconTextRow(options, m_tiles);
        row->keepTitle(spec.title);
        // Each row is keyed by its tile. Every Tile value appears once in the table, so tile()
        // finds all seven and rebuild can use its result directly.
        m_tileOf[spec.tile] = row;
        tiles->addWidget(row);
    }
    // The spinner is added first, so it is the page the stack shows before any rebuild.
    m_list->addWidget(m_spinner);
    m_list->addWidget(m_error);
    m_list->addWidget(m_tiles);
    column()->addWidget(m_list);
    column()->addStretch(1);
}

CustomFilterIconTextRow* AnalyticsComponent::tile(Tile which) const {
    const auto it = m_tileOf.find(which);
    // Returns nullptr for a tile that is not in the map.
    return it == m_tileOf.end() ? nullptr : it->second;
}

// Names the visible stack page as loading, error or tiles.
QString AnalyticsComponent::tileListState() const {
    if (m_list->currentWidget() == m_spinner)
        return QStringLiteral("loading");
    return m_list->currentWidget() == m_error ? QStringLiteral("error") : QStringLiteral("tiles");
}

void AnalyticsComponent::attached() {
    fetchData();
}

QCoro::Task<> AnalyticsComponent::fetchData() {
    // self is checked after the await because the page can be destroyed while the load runs;
    // returning then avoids touching its members.
    QPointer<AnalyticsComponent> self(this);
    QPointer<AnalyticsProvider> holder = analytics();
    if (!holder)
        co_return;
    // Set before the await so that any rebuild arriving during the load keeps showing the spinner.
    m_firstLoadPending = true;
    // The first range label is the load's argument; with no labels, value(0) gives an empty
    // string.
    const bool loaded = co_await holder->compactFirstLoad(m_range->labels().value(0));
    if (!self)
        co_return;
    m_firstLoadPending = false;
    m_firstLoadFailed = !loaded;
    rebuild();
}

void AnalyticsComponent::rebuild() {
    AnalyticsProvider* holder = analytics();
    // Without either holder, the stack keeps whatever page it shows.
    if (!holder || !home())
        return;
    // The spinner also covers a filter load that is still running, even after the first load has
    // finished.
    if (m_firstLoadPending || holder->filterLoader) {
        m_list->setCurrentWidget(m_spinner);
        return;
    }
    // A failed first load keeps the error page until fetchData runs again and succeeds.
    if (m_firstLoadFailed) {
        m_list->setCurrentWidget(m_error);
        return;
    }
    holder->totalAverageSessionTime2();
    m_list->setCurrentWidget(m_tiles);
    const bool dark = isDark();
    for (const auto& entry : m_tileOf)
        entry.second->setDark(dark);
    const bool usersFailed = holder->failed(Request::GroupUsers);
    const bool loggedFailed = holder->failed(Request::LoggedInUsers);
    // Each value falls back to a dash when its request failed. The non-logged-in count depends on
    // both requests, so either failure dashes it: with users fine and logged-in failed, the three
    // tiles read a number, a dash and a dash.
    tile(Tile::TotalUsers)->setValue(usersFailed ? QStringLiteral("–") : QString::number(holder->totalUsers));
    tile(Tile::LoggedInUsers)
        ->setValue(loggedFailed ? QStringLiteral("–") : QString::number(holder->totalLoggedInUserLength()));
    tile(Tile::NonLoggedInUsers)
        ->setValue(usersFailed || loggedFailed ? QStringLiteral("–")
                                               : QString::number(holder->nonLoggedInUserCount()));
    tile(Tile::AverageSession)->setValue(holder->totalHomeAverageSessionTime());
    tile(Tile::MostActiveDays)->setSecondText(holder->mostActiveDay);
    // The band is open when the home flag is false: the icon then points up and the band height is
    // 0.35. A true flag shows the down icon and a zero band.
    const bool daysOpen = !home()->activeDays;
    tile(Tile::MostActiveDays)->setTrailingIcon(daysOpen ? Glyph::Up : Glyph::Down);
    tile(Tile::MostActiveDays)->setBandHeight(daysOpen ? 0.35 : 0);
    const QStringList texts = holder->weekdayTexts();
    // The texts are set only when they differ, so the chart is not handed the same list on every
    // rebuild.
    if (m_chart->texts() != texts)
        m_chart->setTexts(texts);
    // Same rule as the days band, with 0.2 when open.
    const bool keywordsOpen = !home()->topKeyWords;
    tile(Tile::TopKeywords)->setTrailingIcon(keywordsOpen ? Glyph::Up : Glyph::Down);
    tile(Tile::TopKeywords)->setBandHeight(keywordsOpen ? 0.2 : 0);
    // The grid gets the keyword terms together with whether the keyword request failed.
    m_keywords->setKeywords(holder->topKeywordTerms(), holder->failed(Request::TopKeywords));
}
