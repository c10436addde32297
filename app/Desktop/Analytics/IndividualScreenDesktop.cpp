/*
 * Builds the one-student statistics page. The left panel holds the date range buttons, a search
 * field and a stacked body that shows a spinner, a message or five tiles. The right side stacks an
 * empty pane and one detail pane for each of four tiles. Searches go to AnalyticsProvider. rebuild
 * then reads that provider, HomeProvider's keyword fold and SessionDurationProvider's sessions,
 * and decides what both stacks show. Tile taps store the pane and rebuild; hover goes back to the
 * provider through a setter for each tile. attached must have run before rebuild does anything,
 * since rebuild returns while m_sessions is null.
 */
#include "IndividualScreenDesktop.h"

#include "AverageSessionPane.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/IndividualDateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Analytics/StatisticsEmptyPane.h"
#include "Components/Analytics/StatisticsExport.h"
#include "Components/Analytics/StudentSearchField.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Styles.h"
#include "KeywordPane.h"
#include "LoginHistoryPane.h"
#include "PopularBooksPane.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using Glyph = StatisticsGlyphs::Glyph;
using Request = AnalyticsProvider::Request;

// A missing value becomes an empty QString, so the Last Login text keeps its spacing even when a
// part is absent.
QString value(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}
} // namespace

IndividualScreenDesktop::IndividualScreenDesktop(QWidget* parent)
    : StatisticsPage(HiddenThumbs::Left, parent) {
    setObjectName(QStringLiteral("IndividualScreenDesktop"));
    QWidget* left = leftPanel();
    QVBoxLayout* column = leftPanelColumn();
    m_search = new StudentSearchField(true, left);
    m_range = new IndividualDateRangeCustomButtons(
        true, [this] { return m_search->text(); }, left);
    column->addWidget(m_range);
    QLabel* searchHeading = text(QStringLiteral("Student Search"), left, QColor(Styles::accent));
    searchHeading->setFont(AppFonts::outfit(16, QFont::Medium));
    column->addWidget(searchHeading);
    column->addWidget(m_search);
    // A search request sends the id to the provider. Every edit reruns rebuild, which chooses
    // between the prompt and "No Data Found" by whether the field is empty.
    connect(m_search, &StudentSearchField::searchRequested, this, [this] { search(); });
    connect(m_search, &StudentSearchField::textChanged, this, [this] { rebuild(); });

    m_body = new QStackedWidget(left);
    m_spinner = new QWidget(m_body);
    (new QVBoxLayout(m_spinner))->addWidget(new CustomProgressIndicator(m_spinner), 0, Qt::AlignCenter);
    m_message = text(QString(), m_body);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(AppFonts::outfit(18, QFont::Medium));
    m_tiles = new QWidget(m_body);
    auto* tiles = new QVBoxLayout(m_tiles);
    tiles->setContentsMargins(0, 8, 0, 0);
    tiles->setSpacing(0);
    // The keyword band is handed to the Top Keywords tile through its options below, and rebuild
    // fills it with the student's terms.
    m_band = new KeywordGrid(true, QStringLiteral("No data found"), m_tiles);

    // One row per tile: the pane key, the leading glyph, the title, the trailing glyph, and the
    // AnalyticsProvider setter that records hover for that tile.
    struct TileSpec {
        Pane pane;
        Glyph icon;
        TextPair title;
        Glyph trailing;
        void (AnalyticsProvider::*hover)(bool);
    };
    const TileSpec specs[] = {
        {Pane::AverageSession, Glyph::Timer, StatisticsTexts::averageSessionDuration, Glyph::Forward,
         &AnalyticsProvider::setIndividualAverageSes},
        {Pane::TopKeywords, Glyph::Search, StatisticsTexts::topSearchKeywords, Glyph::Down,
         &AnalyticsProvider::setIndividualTopSearch},
        {Pane::PopularBooks, Glyph::Book, TextPair::englishOnly("Popular Books by Users"), Glyph::Forward,
         &AnalyticsProvider::setIndividualPopular},
        {Pane::LastLogin, Glyph::Login, TextPair::englishOnly("Last Login"), Glyph::Blank,
         &AnalyticsProvider::setIndividualLastLogin},
        {Pane::LoginHistory, Glyph::Clock, StatisticsTexts::loginHistoryList, Glyph::Download,
         &AnalyticsProvider::setIndividualLoginSession},
    };
    for (const TileSpec& spec : specs) {
        CustomFilterIconTextRow::Options options;
        options.icon = spec.icon;
        options.iconColor = StatisticsGlyphs::iconGrey();
        options.trailingIcon = spec.trailing;
        options.trailingCircle = true;
        // The pane is copied into a local so each lambda captures the enum value rather than the
        // loop's reference.
        const Pane pane = spec.pane;
        options.titleTap = [this, pane] {
            if (pane == Pane::AverageSession)
                qCDebug(lcAnalytics) << "ONTap";
            selectPane(pane);
        };
        // By default the trailing button selects the pane just as the title does; the branches
        // below replace it for three of the tiles.
        options.trailingTap = options.titleTap;
        // The Top Keywords arrow toggles HomeProvider's fold instead of selecting. rebuild reads
        // home()->topKeyWords to flip the arrow and set the band height.
        if (pane == Pane::TopKeywords) {
            options.band = m_band;
            options.trailingTap = [this] {
                if (home())
                    home()->setTopKeyWords();
            };
        } else if (pane == Pane::LastLogin) {
            // Last Login has a blank trailing glyph, so its value is placed before that spot, in a
            // plain circle.
            options.valueBeforeTrailing = true;
            options.plainCircle = true;
        } else if (pane == Pane::LoginHistory) {
            // The download button exports the PDF instead of selecting a pane; the returned task
            // is not awaited here.
            options.trailingTap = [this] { generateLoginHistoryPDF(); };
        }
        const auto hover = spec.hover;
        // A member pointer lets one lambda serve all five provider setters. No hover is recorded
        // while there is no provider.
        options.hover = [this, hover](bool in) {
            if (analytics())
                (analytics()->*hover)(in);
        };
        auto* tile = new CustomFilterIconTextRow(options, m_tiles);
        tile->keepTitle(spec.title);
        // m_tileOf is the only record of the tiles: tile() looks them up in it and rebuild loops
        // over it.
        m_tileOf[pane] = tile;
        tiles->addWidget(tile);
    }
    // The gap under the five tiles: 15 % of the window's height, set at each resize.
    m_tilesGap = new QWidget(m_tiles);
    m_tilesGap->setObjectName(QStringLiteral("tilesGap"));
    tiles->addWidget(m_tilesGap);
    tiles->addStretch(1);
    // Stack order is spinner, message, tiles. rebuild and bodyState choose pages by widget, not by
    // index.
    m_body->addWidget(m_spinner);
    m_body->addWidget(m_message);
    m_body->addWidget(m_tiles);
    column->addWidget(m_body);
    column->addStretch(1);

    m_right = new QStackedWidget(this);
    m_empty = new StatisticsEmptyPane(m_right);
    m_average = new AverageSessionPane(m_right);
    m_keywords = new KeywordPane(QStringLiteral("No data found"), m_right);
    m_popular = new PopularBooksPane(QStringLiteral("Popular Books by Users"), 0.57, m_right);
    m_history = new LoginHistoryPane(m_right);
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* pane : {m_empty, static_cast<QWidget*>(m_average), static_cast<QWidget*>(m_keywords),
                          static_cast<QWidget*>(m_popular), static_cast<QWidget*>(m_history)})
        m_right->addWidget(pane);
    rightColumn()->addWidget(m_right);
    rightColumn()->addStretch(1);
}

// Each notification from the sessions provider reruns rebuild, so the login history pane and the
// export follow the provider's current state.
void IndividualScreenDesktop::attached() {
    m_sessions = providers()->get<SessionDurationProvider>();
    connect(m_sessions, &SessionDurationProvider::notified, this, &IndividualScreenDesktop::rebuild);
}

void IndividualScreenDesktop::search() {
    AnalyticsProvider* holder = analytics();
    // Nothing is sent when there is no provider or when the field's validate() rejects the text.
    if (!holder || !m_search->validate())
        return;
    holder->searchStudent(m_search->text());
}

QCoro::Task<> IndividualScreenDesktop::generateLoginHistoryPDF() {
    CustomFilterIconTextRow* button = tile(Pane::LoginHistory);
    // One export at a time; the tile's download button turns while it runs.
    if (!m_sessions || button->isBusy())
        co_return;
    // The QPointer shows whether the page was destroyed during the await, so the busy flag is
    // cleared only on a page that still exists.
    QPointer<IndividualScreenDesktop> self(this);
    button->setBusy(true);
    // The rows are built from the current sessions before suspending, from the same
    // StatisticsExport table that LoginHistoryPane shows on screen.
    auto exporting = StatisticsExport::exportTable(StatisticsExport::loginHistory(*m_sessions),
                                                   QStringLiteral("LoginHistory"));
    const std::optional<QString> path = co_await std::move(exporting);
    // Only success is logged; the button is freed whether or not a path came back.
    if (path)
        qCDebug(lcAnalytics) << "PDF generated successfully";
    if (self)
        button->setBusy(false);
}

void IndividualScreenDesktop::selectPane(Pane pane) {
    // The selection is stored before rebuild, because rebuild decides the tile highlight and the
    // right-hand pane from m_pane.
    m_pane = pane;
    rebuild();
}

CustomFilterIconTextRow* IndividualScreenDesktop::tile(Pane pane) const {
    const auto it = m_tileOf.find(pane);
    return it == m_tileOf.end() ? nullptr : it->second;
}

QWidget* IndividualScreenDesktop::currentRightPane() const {
    return m_right->currentWidget();
}

// The state is read from the visible widget and, for the message, from its text. Any message that
// is neither "No Data Found" nor begins with "Enter" counts as an error.
QString IndividualScreenDesktop::bodyState() const {
    if (m_body->currentWidget() == m_spinner)
        return QStringLiteral("loading");
    if (m_body->currentWidget() == m_tiles)
        return QStringLiteral("tiles");
    if (m_message->text() == QLatin1String("No Data Found"))
        return QStringLiteral("noData");
    return m_message->text().startsWith(QLatin1String("Enter")) ? QStringLiteral("prompt")
                                                                : QStringLiteral("error");
}

void IndividualScreenDesktop::windowResized() {
    StatisticsPage::windowResized();
    // Example: at a height of 800 the gap is px(120).
    if (m_tilesGap)
        m_tilesGap->setFixedHeight(px(0.15 * H()));
    fitBody();
}

void IndividualScreenDesktop::fitBody() {
    // The spinner and the messages sit in a box of their own height, not in the tiles' height.
    if (m_body)
        m_body->setMaximumHeight(m_body->currentWidget() == m_tiles ? QWIDGETSIZE_MAX : px(0.3 * H()));
}

void IndividualScreenDesktop::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder || !home() || !m_sessions)
        return;
    const bool dark = isDark();
    const auto& last = holder->lastLoginModel;
    // The tiles need a model with a non-empty login stamp; a missing model, a missing stamp and an
    // empty stamp are all treated as "no login".
    const bool hasLogin = last && last->loginStamp && !last->loginStamp->empty();
    // The order of checks sets priority: loading beats a failed Last Login request, which beats a
    // missing stamp; only a found login shows the tiles.
    if (holder->individualFilterLoader) {
        m_body->setCurrentWidget(m_spinner);
    } else if (holder->failed(Request::LastLogin)) {
        m_message->setText(AppTexts::somethingWentWrong.text(this));
        m_body->setCurrentWidget(m_message);
    } else if (!hasLogin) {
        // An empty field means nothing has been searched yet, so the prompt shows; otherwise the
        // search found no login.
        m_message->setText(m_search->text().isEmpty()
                               ? QStringLiteral("Enter Student ID For Search Student Detail")
                               : QStringLiteral("No Data Found"));
        m_body->setCurrentWidget(m_message);
    } else {
        m_body->setCurrentWidget(m_tiles);
    }
    fitBody();
    holder->totalIndividualAverageSessionTime2();

    // This map must hold every key in m_tileOf, since at() throws for a missing key.
    const std::map<Pane, bool> hovered{{Pane::AverageSession, holder->individualAverageSesHovered},
                                       {Pane::TopKeywords, holder->individualTopSearchHovered},
                                       {Pane::PopularBooks, holder->individualPopularHovered},
                                       {Pane::LastLogin, holder->individualLastLoginHovered},
                                       {Pane::LoginHistory, holder->individualLoginSessionHovered}};
    for (const auto& [pane, row] : m_tileOf) {
        const bool over = hovered.at(pane);
        row->setDark(dark);
        row->setSelected(m_pane == pane);
        // Hovered tiles take the accent as their hover and icon color; the others go back to no
        // hover color and the grey icon.
        row->setHoverColor(over ? std::optional<QColor>(QColor(Styles::accent)) : std::nullopt);
        row->setIconColor(over ? QColor(Styles::accent) : StatisticsGlyphs::iconGrey());
    }
    // Example: a stamp S and a time T give " S  T", with one leading space and two between them.
    if (hasLogin)
        tile(Pane::LastLogin)
            ->setValue(QStringLiteral(" ") + value(last->loginStamp) + QStringLiteral("  ") +
                       value(last->timeIn));
    // topKeyWords false means unfolded: an up arrow and a band 0.2 high; true folds the band to 0
    // and shows a down arrow.
    const bool unfolded = !home()->topKeyWords;
    tile(Pane::TopKeywords)->setTrailingIcon(unfolded ? Glyph::Up : Glyph::Down);
    tile(Pane::TopKeywords)->setBandHeight(unfolded ? 0.2 : 0);
    // The terms are fetched once and shared by the band under the tile and the keyword pane on the
    // right.
    const QStringList terms = holder->studentKeywordTerms();
    m_band->setKeywords(terms, holder->failed(Request::StudentKeywords));

    switch (m_pane) {
    case Pane::None:
    // Last Login has no detail pane, so selecting it shows the empty pane, just like having no
    // selection.
    case Pane::LastLogin:
        m_right->setCurrentWidget(m_empty);
        break;
    case Pane::AverageSession:
        // The same average text fills both the header value and the large text.
        m_average->refresh(holder->totalIndividualHomeAverageSessionTime(),
                           holder->totalIndividualHomeAverageSessionTime(), holder->individualWeekdayTexts(),
                           holder->failed(Request::StudentSessions), dark);
        m_right->setCurrentWidget(m_average);
        break;
    case Pane::TopKeywords:
        m_keywords->refresh(terms, holder->failed(Request::StudentKeywords), dark);
        m_right->setCurrentWidget(m_keywords);
        break;
    case Pane::PopularBooks: {
        QList<PopularBooksPane::Book> books;
        // A missing model or missing rows gives an empty list, which the pane shows as "No Book
        // Found"; a row without a title or author gets a placeholder name.
        if (holder->individualPopularBookModel && holder->individualPopularBookModel->rows)
            for (const Model::Rows& row : *holder->individualPopularBookModel->rows)
                books.append({QString::fromStdString(row.dimension(0).value_or("No Book Name")),
                              QString::fromStdString(row.dimension(1).value_or("No Author Name"))});
        m_popular->refresh(books, holder->failed(Request::StudentBooks), dark);
        m_right->setCurrentWidget(m_popular);
        break;
    }
    case Pane::LoginHistory:
        m_history->refresh(*holder, *m_sessions, dark);
        m_right->setCurrentWidget(m_history);
        break;
    }
}
