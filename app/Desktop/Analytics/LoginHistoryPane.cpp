/*
 * Builds a column holding a header tile, a bordered box with the searched student's id and e-mail,
 * and a stack that switches between a spinner, a four-column table and a message. refresh copies
 * the id and e-mail from AnalyticsProvider every time. It then picks the stack page from
 * SessionDurationProvider: loading first, then failure, then no sessions, and otherwise the rows
 * from StatisticsExport::loginHistory. windowResized sizes the box, stack, table and fonts from
 * the window's width and height; the constructor calls it once.
 */
#include "LoginHistoryPane.h"

#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/StatisticsExport.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Styles.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/ProfileTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

LoginHistoryPane::LoginHistoryPane(QWidget* parent)
    : SizedWidget(parent), m_header(nullptr), m_box(new QWidget(this)), m_idLabel(new QLabel(m_box)),
      m_idValue(new ElidedLabel(QString(), m_box)), m_emailLabel(new QLabel(QStringLiteral("E-mail"), m_box)),
      m_emailValue(new ElidedLabel(QString(), m_box)), m_stack(new QStackedWidget(this)),
      m_spinner(new QWidget(m_stack)), m_table(new QTableWidget(m_stack)), m_message(new QLabel(m_stack)) {
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Clock;
    options.titleColor = QColor(Styles::accent);
    options.valueAtRight = true;
    m_header = new CustomFilterIconTextRow(options, this);
    m_header->keepTitle(StatisticsTexts::loginHistoryList);
    m_header->setCursor(Qt::ArrowCursor);

    // The id of the student searched stands under the label "Display Name".
    PickedTexts::keepText(m_idLabel, ProfileTexts::displayName);
    m_box->setObjectName(QStringLiteral("studentBox"));
    // WA_StyledBackground lets this plain QWidget paint the #studentBox border from its style
    // sheet.
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#studentBox { border: 1.5px solid %1; border-radius: 10px; }")
                             .arg(QColor(Styles::accent).name()));
    auto* box = new QGridLayout(m_box);
    box->addWidget(m_idLabel, 0, 0);
    box->addWidget(m_idValue, 0, 1);
    box->addWidget(m_emailLabel, 1, 0);
    box->addWidget(m_emailValue, 1, 1);
    // Column 1 takes the spare width, so the values fill the rest of the box and are cut to fit
    // there.
    box->setColumnStretch(1, 1);
    // Long ids and addresses are cut with an ellipsis inside the box.
    for (QLabel* label : {m_idLabel, m_emailLabel})
        label->setTextFormat(Qt::PlainText);
    m_idLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // The e-mail label copies the id label's accent color.
    m_emailLabel->setStyleSheet(m_idLabel->styleSheet());

    (new QVBoxLayout(m_spinner))->addWidget(new CustomProgressIndicator(m_spinner), 0, Qt::AlignCenter);
    // The header labels are fixed English text. refresh fills four cells per row in this same
    // order.
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time In"),
                                        QStringLiteral("Time Out"), QStringLiteral("Duration")});
    m_table->verticalHeader()->hide();
    // No editing and no selection: the table only displays the rows.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Stretch spreads the four columns across the width; windowResized sets how narrow each one
    // may get.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_message);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(m_box, 0, Qt::AlignLeft);
    column->addWidget(m_stack);
    column->addStretch(1);
    windowResized();
}

// Any message other than "No Data Found" counts as an error, so this relies on refresh setting
// exactly that text.
QString LoginHistoryPane::state() const {
    if (m_stack->currentWidget() == m_spinner)
        return QStringLiteral("loading");
    if (m_stack->currentWidget() == m_table)
        return QStringLiteral("table");
    return m_message->text() == QLatin1String("No Data Found") ? QStringLiteral("empty")
                                                               : QStringLiteral("error");
}

void LoginHistoryPane::refresh(const AnalyticsProvider& analytics, const SessionDurationProvider& sessions,
                               bool dark) {
    m_header->setDark(dark);
    // The id and e-mail are set before the early returns, so they show even while loading or after
    // a failure.
    m_idValue->setFullText(analytics.selectedUserId);
    m_emailValue->setFullText(analytics.selectedEmailId);
    // If loading and failed are both set, the spinner wins.
    if (sessions.isLoadingInsights) {
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    if (sessions.insightsFailed) {
        m_message->setText(AppTexts::somethingWentWrong.text(this));
        m_stack->setCurrentWidget(m_message);
        return;
    }
    if (sessions.insights.empty()) {
        m_message->setText(QStringLiteral("No Data Found"));
        m_stack->setCurrentWidget(m_message);
        return;
    }
    const StatisticsExport::Table rows = StatisticsExport::loginHistory(sessions);
    // setRowCount drops rows left over from an earlier, longer history. setItem replaces any item
    // already in a cell.
    m_table->setRowCount(int(rows.rows.size()));
    for (int r = 0; r < rows.rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            m_table->setItem(r, c, new QTableWidgetItem(rows.rows[r].value(c)));
    m_stack->setCurrentWidget(m_table);
}

void LoginHistoryPane::windowResized() {
    // Example: in a 1200 by 800 window the box is px(444) by px(160), and the stack below it is
    // px(240) high.
    m_box->setFixedSize(px(0.37 * W()), px(0.2 * H()));
    const QFont font = AppFonts::outfit(0.017 * H(), QFont::Medium);
    for (QLabel* label : std::initializer_list<QLabel*>{m_idLabel, m_idValue, m_emailLabel, m_emailValue})
        label->setFont(font);
    m_stack->setFixedHeight(px(0.3 * H()));
    // The table is at least half the window wide, scrolling sideways in a narrower pane, and a
    // tenth of its height high.
    m_table->horizontalHeader()->setMinimumSectionSize((px(0.5 * W()) + 3) / 4);
    m_table->setMinimumHeight(px(0.1 * H()));
    m_message->setFont(AppFonts::outfit(0.018 * H(), QFont::Medium));
    m_table->setFont(AppFonts::outfit(0.016 * H()));
    m_table->horizontalHeader()->setFont(AppFonts::outfit(0.016 * H(), QFont::DemiBold));
}
