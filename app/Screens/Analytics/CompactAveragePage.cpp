/*
 * Shows the average session duration of the group or, when individual, of the searched student.
 * The average appears in large type above a fixed line and a weekday bar chart. rebuild reads the
 * matching provider values, and windowResized scales the two fonts to the window.
 */
#include "CompactAveragePage.h"

#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/Analytics/CustomBarChart.h"
#include "Components/AppFonts.h"
#include "Providers/AnalyticsProvider.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QLabel>
#include <QVBoxLayout>

CompactAveragePage::CompactAveragePage(bool individual, QWidget* parent)
    : CompactStatisticsPage(parent), m_individual(individual), m_large(new QLabel(this)),
      m_line(new QLabel(this)), m_chart(new CustomBarChart({}, 1.6, this)) {
    auto* back = new CustomAnalyticBackButton(false, QString(), this);
    PickedTexts::keepText(back->label(), StatisticsTexts::averageSessionDuration);
    column()->addWidget(back);
    PickedTexts::keepText(m_line, StatisticsTexts::averageTimeLine);
    for (QLabel* label : {m_large, m_line}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    column()->addSpacing(16);
    column()->addWidget(m_large);
    column()->addWidget(m_line);
    column()->addWidget(m_chart);
    column()->addStretch(1);
    // Called once here so the fonts are sized before the first resize arrives.
    windowResized();
}

void CompactAveragePage::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder)
        return;
    using Request = AnalyticsProvider::Request;
    // The individual flag picks both the request whose failure is checked and the values shown. A
    // failure replaces the average with the translated error text.
    const bool failed = holder->failed(m_individual ? Request::StudentSessions : Request::AverageSession);
    m_large->setText(failed ? AppTexts::somethingWentWrong.text(this)
                            : (m_individual ? holder->totalIndividualAverageSessionTime()
                                            : holder->totalAverageSessionTime()));
    const QStringList texts = m_individual ? holder->individualWeekdayTexts() : holder->weekdayTexts();
    if (m_chart->texts() != texts)
        m_chart->setTexts(texts);
}

void CompactAveragePage::windowResized() {
    CompactStatisticsPage::windowResized();
    // Sizes follow the window: at a height of 800 the large text asks for 32, and at a width of
    // 400 the line asks for 14.
    m_large->setFont(AppFonts::outfit(0.04 * H(), QFont::Bold));
    m_line->setFont(AppFonts::outfit(0.035 * W()));
}
