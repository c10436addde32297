/*
 * Builds and refreshes the desktop statistics overview. The constructor fills the left panel with
 * range buttons, an individual-statistics chip, and a stack that shows a spinner, an error or six
 * tiles. It fills the right panel with a stack holding an empty pane and six detail panes.
 * attached() listens for session expiry and starts fetchData(), whose result sets the load flags.
 * rebuild() then reads the analytics and home providers to choose the visible pages, fill tile
 * values, hover colours and the keyword band, and refresh the selected pane.
 */
#include "AnalyticScreensDesktop.h"

#include "AverageSessionPane.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/CustomKeywordButtonText.h"
#include "Components/Analytics/DateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Analytics/StatisticsEmptyPane.h"
#include "Components/Analytics/UserListPane.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "IndividualScreenDesktop.h"
#include "KeywordPane.h"
#include "PopularBooksPane.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/HomeProvider.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using Glyph = StatisticsGlyphs::Glyph;
using Request = AnalyticsProvider::Request;
} // namespace

AnalyticScreensDesktop::AnalyticScreensDesktop(QWidget* parent) : StatisticsPage(HiddenThumbs::Both, parent) {
    setObjectName(QStringLiteral("AnalyticScreensDesktop"));
    QWidget* left = leftPanel();
    QVBoxLayout* column = leftPanelColumn();
    m_range = new DateRangeCustomButtons(true, left);
    column->addWidget(m_range);

    m_chip = new CustomKeywordButtonText(QString(), Qt::transparent, true, true, true, left);
    PickedTexts::keepText(m_chip, StatisticsTexts::individualStatistic);
    m_chip->setWidthLimit(0.11);
    m_chip->setOnTap([this] { openIndividual(); });
    // Hovering the chip sets the provider's individual flag, which rebuild() reads to fill the
    // chip.
    m_chip->setOnHover([this](bool in) {
        if (analytics())
            analytics()->setIndividual(in);
    });
    column->addWidget(m_chip);

    // The tile list: a spinner, the error, or the tiles.
    m_tileList = new QStackedWidget(left);
    m_spinner = new QWidget(m_tileList);
    (new QVBoxLayout(m_spinner))->addWidget(new CustomProgressIndicator(m_spinner), 0, Qt::AlignCenter);
    m_error = text(QString(), m_tileList);
    PickedTexts::keepText(m_error, AppTexts::somethingWentWrong);
    m_error->setAlignment(Qt::AlignCenter);
    m_tiles = new QWidget(m_tileList);
    auto* tiles = new QVBoxLayout(m_tiles);
    tiles->setContentsMargins(0, 8, 0, 0);
    tiles->setSpacing(0);
    // The keyword band is created here and handed to the top-keywords tile through its options
    // below.
    m_band = new KeywordGrid(true, QString(), m_tiles);

    // One row per tile: its pane, icon and colour, title text, whether the value comes before the
    // trailing circle, and the provider setter that its hover calls.
    struct TileSpec {
        Pane pane;
        Glyph icon;
        QColor iconColor;
        TextPair title;
        bool value;
        void (AnalyticsProvider::*hover)(bool);
    };
    const TileSpec specs[] = {
        {Pane::TotalUsers, Glyph::Person, StatisticsGlyphs::iconGrey(), StatisticsTexts::totalUsers, true,
         &AnalyticsProvider::setTotalUser},
        {Pane::LoggedInUsers, Glyph::Person, QColor(Styles::accent), StatisticsTexts::loggedInUsers, true,
         &AnalyticsProvider::setLoggedUser},
        {Pane::NonLoggedInUsers, Glyph::Person, QColor(Styles::orange), StatisticsTexts::nonLoggedInUsers,
         true, &AnalyticsProvider::setNonLoggedUser},
        {Pane::AverageSession, Glyph::Timer, StatisticsGlyphs::iconGrey(),
         StatisticsTexts::averageSessionDuration, false, &AnalyticsProvider::setAverageSes},
        {Pane::TopKeywords, Glyph::Search, StatisticsGlyphs::iconGrey(), StatisticsTexts::topSearchKeywords,
         false, &AnalyticsProvider::setTopSearch},
        {Pane::PopularBooks, Glyph::Book, StatisticsGlyphs::iconGrey(),
         StatisticsTexts::popularBooksByInstitution, false, &AnalyticsProvider::setPopular},
    };
    for (const TileSpec& spec : specs) {
        CustomFilterIconTextRow::Options options;
        options.icon = spec.icon;
        options.iconColor = spec.iconColor;
        options.valueBeforeTrailing = spec.value;
        options.trailingCircle = true;
        const Pane pane = spec.pane;
        options.titleTap = [this, pane] {
            if (pane == Pane::AverageSession)
                qCDebug(lcAnalytics) << "ONTap";
            selectPane(pane);
        };
        // Only the top-keywords tile toggles the home provider's keyword flag from its trailing
        // control and carries the band. Every other tile's trailing tap does what its title tap
        // does.
        if (pane == Pane::TopKeywords) {
            options.trailingTap = [this] {
                if (home())
                    home()->setTopKeyWords();
            };
            options.trailingIcon = Glyph::Down;
            options.band = m_band;
        } else {
            options.trailingTap = options.titleTap;
        }
        // The hover setter is a pointer to an AnalyticsProvider member. It is called on whichever
        // provider analytics() returns at hover time, and skipped when there is none.
        const auto hover = spec.hover;
        options.hover = [this, hover](bool in) {
            if (analytics())
                (analytics()->*hover)(in);
        };
        auto* tile = new CustomFilterIconTextRow(options, m_tiles);
        tile->keepTitle(spec.title);
        // m_tileOf maps each of the six panes to its tile; tile() and rebuild() look tiles up
        // here.
        m_tileOf[pane] = tile;
        tiles->addWidget(tile);
    }
    tiles->addStretch(1);
    // The stack order is spinner, error, tiles; pages are later chosen by widget, not by index.
    m_tileList->addWidget(m_spinner);
    m_tileList->addWidget(m_error);
    m_tileList->addWidget(m_tiles);
    column->addWidget(m_tileList);
    column->addStretch(1);

    // The right panel: one pane at a time.
    m_right = new QStackedWidget(this);
    m_empty = new StatisticsEmptyPane(m_right);
    m_right->addWidget(m_empty);
    // The three user panes differ only in the export list they show. They are kept by pane in
    // m_lists for rebuild().
    for (auto [pane, list] : {std::pair{Pane::TotalUsers, StatisticsExport::List::TotalUsers},
                              std::pair{Pane::LoggedInUsers, StatisticsExport::List::LoggedInUsers},
                              std::pair{Pane::NonLoggedInUsers, StatisticsExport::List::NonLoggedInUsers}}) {
        m_lists[pane] = new UserListPane(list, m_right);
        m_right->addWidget(m_lists[pane]);
    }
    m_average = new AverageSessionPane(m_right);
    m_keywords = new KeywordPane(QString(), m_right);
    m_popular = new PopularBooksPane(QStringLiteral("Popular Books by Institution"), 0.6, m_right);
    m_right->addWidget(m_average);
    m_right->addWidget(m_keywords);
    m_right->addWidget(m_popular);
    rightColumn()->addWidget(m_right);
    rightColumn()->addStretch(1);
    // The tile list starts on the spinner until the first load finishes.
    m_tileList->setCurrentWidget(m_spinner);
}

// Matches the overview route and the individual route pushed by openIndividual(), so an expired
// session closes both.
bool AnalyticScreensDesktop::isStatisticsRoute(const QString& name) {
    return name == RouteNames::analyticScreensDesktop || name == QLatin1String("IndividualScreenDesktop");
}

// Connects to the provider's session-expiry signal, then starts the first load without awaiting
// it.
void AnalyticScreensDesktop::attached() {
    connect(analytics(), &AnalyticsProvider::sessionExpired, this, &AnalyticScreensDesktop::sessionExpired);
    fetchData();
}

QCoro::Task<> AnalyticScreensDesktop::fetchData() {
    // self detects this page's destruction during the await; holder guards only the call to the
    // provider.
    QPointer<AnalyticScreensDesktop> self(this);
    QPointer<AnalyticsProvider> holder = analytics();
    if (!holder)
        co_return;
    // While this flag is set, rebuild() keeps the spinner up. An early return on a missing
    // provider leaves the flag as it was, and it starts as true.
    m_firstLoadPending = true;
    // The range sent is the first range button's label; with no labels, value(0) gives an empty
    // string.
    const bool loaded = co_await holder->overviewFirstLoad(m_range->labels().value(0));
    if (!self)
        co_return;
    m_firstLoadPending = false;
    // A false result selects the error page in rebuild(); true clears an earlier failure.
    m_firstLoadFailed = !loaded;
    rebuild();
}

void AnalyticScreensDesktop::sessionExpired() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    ShowToast::showToast(QStringLiteral("Session Time Out!"));
    // Pops routes until the predicate holds, that is, until the top route is not a statistics
    // route.
    navigator->popUntil([](const RouteSettings& route) { return !isStatisticsRoute(route.name); });
}

void AnalyticScreensDesktop::openIndividual() {
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new IndividualScreenDesktop(),
                        RouteSettings{QStringLiteral("IndividualScreenDesktop"), {}});
}

void AnalyticScreensDesktop::selectPane(Pane pane) {
    m_pane = pane;
    rebuild();
}

CustomFilterIconTextRow* AnalyticScreensDesktop::tile(Pane pane) const {
    const auto it = m_tileOf.find(pane);
    return it == m_tileOf.end() ? nullptr : it->second;
}

QWidget* AnalyticScreensDesktop::currentRightPane() const {
    return m_right->currentWidget();
}

QString AnalyticScreensDesktop::tileListState() const {
    if (m_tileList->currentWidget() == m_spinner)
        return QStringLiteral("loading");
    return m_tileList->currentWidget() == m_error ? QStringLiteral("error") : QStringLiteral("tiles");
}

// Recomputes the whole view from provider state and the local flags; both the load result and pane
// selection end here.
void AnalyticScreensDesktop::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder || !home())
        return;
    const bool dark = isDark();
    // The chip fill is a fixed colour, applied according to the provider's individual-hover flag.
    m_chip->setFill(QColor::fromRgba(0x2BEA6517), holder->individualHovered);

    // A running filter load also shows the spinner, and it takes priority over an earlier failure.
    if (m_firstLoadPending || holder->filterLoader) {
        m_tileList->setCurrentWidget(m_spinner);
    } else if (m_firstLoadFailed) {
        m_tileList->setCurrentWidget(m_error);
    } else {
        holder->totalAverageSessionTime2();
        m_tileList->setCurrentWidget(m_tiles);
    }
    // A failed request shows a dash instead of a number. The non-logged-in count depends on both
    // requests: users loaded but logged-in failed still gives a dash.
    const bool usersFailed = holder->failed(Request::GroupUsers);
    const bool loggedFailed = holder->failed(Request::LoggedInUsers);
    tile(Pane::TotalUsers)->setValue(usersFailed ? QStringLiteral("–") : QString::number(holder->totalUsers));
    tile(Pane::LoggedInUsers)
        ->setValue(loggedFailed ? QStringLiteral("–") : QString::number(holder->totalLoggedInUserLength()));
    tile(Pane::NonLoggedInUsers)
        ->setValue(usersFailed || loggedFailed ? QStringLiteral("–")
                                               : QString::number(holder->nonLoggedInUserCount()));

    // Every pane that has a tile has an entry here, so at() below finds each one.
    const std::map<Pane, bool> hovered{{Pane::TotalUsers, holder->totalUserHovered},
                                       {Pane::LoggedInUsers, holder->loggedUserHovered},
                                       {Pane::NonLoggedInUsers, holder->nonLoggedUserHovered},
                                       {Pane::AverageSession, holder->averageSesHovered},
                                       {Pane::TopKeywords, holder->topSearchHovered},
                                       {Pane::PopularBooks, holder->popularHovered}};
    for (const auto& [pane, row] : m_tileOf) {
        const bool over = hovered.at(pane);
        row->setDark(dark);
        row->setSelected(m_pane == pane);
        // A hovered tile turns orange if it is the non-logged-in tile and accent otherwise;
        // without hover the colour is cleared.
        row->setHoverColor(over ? std::optional<QColor>(pane == Pane::NonLoggedInUsers
                                                            ? QColor(Styles::orange)
                                                            : QColor(Styles::accent))
                                : std::nullopt);
        // Only these four tiles change icon colour on hover; the logged-in and non-logged-in tiles
        // keep the accent and orange set in the table.
        if (pane == Pane::TotalUsers || pane == Pane::AverageSession || pane == Pane::TopKeywords ||
            pane == Pane::PopularBooks)
            row->setIconColor(over ? QColor(Styles::accent) : StatisticsGlyphs::iconGrey());
    }
    // When the home provider's topKeyWords is false, the tile shows the up icon and a band 0.2
    // high. When it is true, the tile shows the down icon and no band.
    const bool unfolded = !home()->topKeyWords;
    tile(Pane::TopKeywords)->setTrailingIcon(unfolded ? Glyph::Up : Glyph::Down);
    tile(Pane::TopKeywords)->setBandHeight(unfolded ? 0.2 : 0);
    // The terms are read once and shared by the band and the keyword pane.
    const QStringList terms = holder->topKeywordTerms();
    m_band->setKeywords(terms, holder->failed(Request::TopKeywords));

    switch (m_pane) {
    case Pane::None:
        m_right->setCurrentWidget(m_empty);
        break;
    case Pane::TotalUsers:
    case Pane::LoggedInUsers:
    case Pane::NonLoggedInUsers:
        // m_lists holds exactly these three panes, so operator[] finds an existing entry.
        m_lists[m_pane]->refresh(*holder, dark);
        m_right->setCurrentWidget(m_lists[m_pane]);
        break;
    case Pane::AverageSession:
        m_average->refresh(holder->totalHomeAverageSessionTime(), holder->totalAverageSessionTime(),
                           holder->weekdayTexts(), holder->failed(Request::AverageSession), dark);
        m_right->setCurrentWidget(m_average);
        break;
    case Pane::TopKeywords:
        m_keywords->refresh(terms, holder->failed(Request::TopKeywords), dark);
        m_right->setCurrentWidget(m_keywords);
        break;
    case Pane::PopularBooks: {
        // Collects the name and author for indices 0 to popularBookLength() - 1; a length of 0
        // gives an empty list.
        QList<PopularBooksPane::Book> books;
        for (int i = 0; i < holder->popularBookLength(); ++i)
            books.append({holder->getPopularBookName(i), holder->getPopularBookAuthorName(i)});
        m_popular->refresh(books, holder->failed(Request::PopularBooks), dark);
        m_right->setCurrentWidget(m_popular);
        break;
    }
    }
}
