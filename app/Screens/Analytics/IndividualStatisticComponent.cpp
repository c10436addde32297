/*
 * Shows the compact statistics of one searched student. The constructor builds the range buttons,
 * the search field and a stacked body of three pages: a spinner, a message, and content holding an
 * id and e-mail card plus four tiles kept in m_tileOf by Tile. search validates the typed id, asks
 * the provider for that student's data, caches the e-mail and rebuilds. rebuild chooses the body
 * page from the provider's loader flag and the average session text, then fills the card, tiles,
 * weekday chart and keyword band. fitBody has to follow every page switch, since the body's height
 * cap depends on which page is current.
 */
#include "IndividualStatisticComponent.h"

#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/Analytics/CustomBarChart.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/IndividualDateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Analytics/StudentSearchField.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ElidedLabel.h"
#include "Components/Styles.h"
#include "IndividualAverageSessionComponent.h"
#include "IndividualPopularBooksComponent.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/HomeProvider.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using Glyph = StatisticsGlyphs::Glyph;
using Request = AnalyticsProvider::Request;
} // namespace

// The initializer list relies on declaration order: m_body exists before the spinner, message and
// content parented to it, and m_content before the card labels, chart and keyword grid.
IndividualStatisticComponent::IndividualStatisticComponent(QWidget* parent)
    : CompactStatisticsPage(parent), m_range(nullptr), m_search(new StudentSearchField(false, this)),
      m_body(new QStackedWidget(this)), m_spinner(new QWidget(m_body)), m_message(new QLabel(m_body)),
      m_content(new QWidget(m_body)), m_cardId(new ElidedLabel(QString(), m_content)),
      m_cardEmail(new ElidedLabel(QString(), m_content)), m_chart(new CustomBarChart({}, 1.6, m_content)),
      m_keywords(new KeywordGrid(false, QString(), m_content)) {
    setObjectName(QStringLiteral("IndividualStatisticComponent"));
    // The buttons get a callback, so they read the search text at the time they use it, not the
    // text at construction.
    m_range = new IndividualDateRangeCustomButtons(
        false, [this] { return m_search->text(); }, this);
    column()->addWidget(new CustomAnalyticBackButton(true, QString(), this));
    auto* filters = new QLabel(this);
    PickedTexts::keepText(filters, StatisticsTexts::filters);
    filters->setFont(AppFonts::outfit(18, QFont::DemiBold));
    column()->addWidget(filters);
    column()->addWidget(m_range);
    auto* heading = new QLabel(QStringLiteral("Student Search"), this);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    column()->addWidget(heading);
    column()->addWidget(m_search);
    // A search request runs a provider query; a mere text change only rebuilds, so clearing the
    // field turns the message into the prompt without a new query.
    connect(m_search, &StudentSearchField::searchRequested, this, [this] { search(); });
    connect(m_search, &StudentSearchField::textChanged, this, [this] { rebuild(); });

    (new QVBoxLayout(m_spinner))->addWidget(new CustomProgressIndicator(m_spinner), 0, Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);

    auto* card = new QWidget(m_content);
    card->setObjectName(QStringLiteral("studentCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#studentCard { border: 1.5px solid %1; border-radius: 10px; }")
                            .arg(QColor(Styles::accent).name()));
    auto* cardLayout = new QGridLayout(card);
    cardLayout->addWidget(new QLabel(QStringLiteral("Display ID"), card), 0, 0);
    cardLayout->addWidget(m_cardId, 0, 1);
    cardLayout->addWidget(new QLabel(QStringLiteral("E-mail"), card), 1, 0);
    cardLayout->addWidget(m_cardEmail, 1, 1);
    // A long id or address is cut inside the card instead of widening the page; the address takes
    // two lines, broken anywhere, as a tile's value does.
    m_cardEmail->setMaxLines(2);
    cardLayout->setColumnStretch(1, 1);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 8, 0, 0);
    content->setSpacing(0);
    content->addWidget(card);
    // One row per tile; the switch below adds each tile's own taps, band and trailing icon to the
    // shared options.
    struct Spec {
        Tile tile;
        Glyph icon;
        TextPair title;
    };
    const Spec specs[] = {
        {Tile::AverageSession, Glyph::Timer, StatisticsTexts::averageSessionDuration},
        {Tile::MostActiveDays, Glyph::Calendar, StatisticsTexts::mostActiveDays},
        {Tile::TopKeywords, Glyph::Search, StatisticsTexts::topSearchKeywords},
        {Tile::PopularBooks, Glyph::Book, TextPair::englishOnly("Popular Books by User")},
    };
    for (const Spec& spec : specs) {
        CustomFilterIconTextRow::Options options;
        options.icon = spec.icon;
        options.desktopSizing = false;
        options.trailingCircle = true;
        switch (spec.tile) {
        case Tile::AverageSession:
            options.valueAtRight = true;
            options.plainCircle = true;
            options.titleTap = [this] {
                pushPage(new IndividualAverageSessionComponent(),
                         QStringLiteral("IndividualAverageSessionComponent"));
            };
            break;
        case Tile::MostActiveDays:
            options.showSecondText = true;
            options.trailingIcon = Glyph::Down;
            // The chart is this tile's band; its height is set in rebuild from home's activeDays
            // flag, which the trailing tap changes.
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
            options.titleTap = [this] {
                pushPage(new IndividualPopularBooksComponent(),
                         QStringLiteral("IndividualPopularBooksComponent"));
            };
            // Both the title and the trailing circle open the same books page.
            options.trailingTap = options.titleTap;
            break;
        }
        auto* row = new CustomFilterIconTextRow(options, m_content);
        row->keepTitle(spec.title);
        m_tileOf[spec.tile] = row;
        content->addWidget(row);
    }
    // Page order is spinner, message, content; bodyState compares widgets, not indices.
    m_body->addWidget(m_spinner);
    m_body->addWidget(m_message);
    m_body->addWidget(m_content);
    column()->addWidget(m_body);
    column()->addStretch(1);
}

CustomFilterIconTextRow* IndividualStatisticComponent::tile(Tile which) const {
    const auto it = m_tileOf.find(which);
    // Null only for a Tile never added; the constructor adds all four, which rebuild's unchecked
    // calls rely on.
    return it == m_tileOf.end() ? nullptr : it->second;
}

QString IndividualStatisticComponent::bodyState() const {
    if (m_body->currentWidget() == m_spinner)
        return QStringLiteral("loading");
    if (m_body->currentWidget() == m_content)
        return QStringLiteral("tiles");
    // The message page has two texts, told apart by exact comparison with the no-data text; any
    // other text counts as the prompt.
    return m_message->text() == QLatin1String("No Data Found") ? QStringLiteral("noData")
                                                               : QStringLiteral("prompt");
}

void IndividualStatisticComponent::search() {
    AnalyticsProvider* holder = analytics();
    // An invalid id or no provider ends the call with no query and no rebuild.
    if (!holder || !m_search->validate())
        return;
    const QString id = m_search->text();
    holder->searchStudentCompact(id);
    // The e-mail of the first group user with that id; it stays as it was when none matches.
    if (holder->allUserEmailModel)
        if (const Model::EmailEntry* entry = holder->allUserEmailModel->byIdFirst(id.toStdString()))
            m_email = entry->email.empty() ? QStringLiteral("N/A") : QString::fromStdString(entry->email);
    rebuild();
}

void IndividualStatisticComponent::windowResized() {
    CompactStatisticsPage::windowResized();
    fitBody();
}

void IndividualStatisticComponent::fitBody() {
    // The spinner turns in a box of 30 % of the window's height, not in the tiles' height.
    const bool spinning = m_body->currentWidget() == m_spinner;
    // The spinner's box is 30 % of the window height, and only while spinning is the body capped
    // at the same; with H() at 800 both get px(240), and the content page is uncapped.
    m_spinner->setMinimumHeight(px(0.3 * H()));
    m_body->setMaximumHeight(spinning ? px(0.3 * H()) : QWIDGETSIZE_MAX);
}

void IndividualStatisticComponent::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder || !home())
        return;
    // Runs before the average text is read; its result is not used here.
    holder->totalIndividualAverageSessionTime2();
    const QString average = holder->totalIndividualHomeAverageSessionTime();
    // The loader wins over any figures; an empty average gives the prompt when the field is empty
    // and "No Data Found" when it holds an id.
    if (holder->individualFilterLoader) {
        m_body->setCurrentWidget(m_spinner);
    } else if (average.isEmpty()) {
        m_message->setText(m_search->text().isEmpty()
                               ? QStringLiteral("Enter Student ID For Search Student Detail")
                               : QStringLiteral("No Data Found"));
        m_body->setCurrentWidget(m_message);
    } else {
        m_body->setCurrentWidget(m_content);
    }
    // Called after every page switch so the height cap matches the page now shown.
    fitBody();
    const bool dark = isDark();
    for (const auto& entry : m_tileOf)
        entry.second->setDark(dark);
    // The card is refilled even while the content page is hidden, so it is current when it
    // appears.
    m_cardId->setFullText(holder->studentID());
    m_cardEmail->setFullText(m_email.isEmpty() ? QStringLiteral("N/A") : m_email);
    tile(Tile::AverageSession)->setValue(average);
    tile(Tile::MostActiveDays)->setSecondText(holder->individualMostActiveDay);
    // The band shows when home's flag is false: an up arrow and a band of 0.35; when true the band
    // height is 0 with a down arrow. Keywords below follow the same inverted rule with 0.2.
    const bool daysOpen = !home()->activeDays;
    tile(Tile::MostActiveDays)->setTrailingIcon(daysOpen ? Glyph::Up : Glyph::Down);
    tile(Tile::MostActiveDays)->setBandHeight(daysOpen ? 0.35 : 0);
    const QStringList texts = holder->individualWeekdayTexts();
    // The chart gets new texts only when they differ from what it already holds.
    if (m_chart->texts() != texts)
        m_chart->setTexts(texts);
    const bool keywordsOpen = !home()->topKeyWords;
    tile(Tile::TopKeywords)->setTrailingIcon(keywordsOpen ? Glyph::Up : Glyph::Down);
    tile(Tile::TopKeywords)->setBandHeight(keywordsOpen ? 0.2 : 0);
    // The grid gets the keyword terms together with whether the student keyword request failed.
    m_keywords->setKeywords(holder->studentKeywordTerms(), holder->failed(Request::StudentKeywords));
}
