/*
 * Lays out one statistics pane as a column: a header tile with its value at the right, a large
 * centered label, a localized line under it, and a bar chart, with stretch below. refresh fills
 * these from the caller's strings. When the request failed, it blanks the header value and shows
 * the error text in large type. windowResized scales the two labels' fonts with the window height,
 * and the constructor runs it once so the fonts are set before any resize.
 */
#include "AverageSessionPane.h"

#include "Components/Analytics/CustomBarChart.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QLabel>
#include <QVBoxLayout>

AverageSessionPane::AverageSessionPane(QWidget* parent)
    : SizedWidget(parent), m_header(nullptr), m_large(new QLabel(this)), m_line(new QLabel(this)),
      m_chart(new CustomBarChart({}, 2.2, this)) {
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Timer;
    options.titleColor = QColor(Styles::accent);
    options.valueAtRight = true;
    options.narrowTrailing = false;
    m_header = new CustomFilterIconTextRow(options, this);
    m_header->keepTitle(StatisticsTexts::averageSessionDuration);
    // The arrow cursor keeps this header from looking clickable. It is built without any tap
    // handler, unlike the tiles on the left panel.
    m_header->setCursor(Qt::ArrowCursor);
    PickedTexts::keepText(m_line, StatisticsTexts::averageTimeLine);
    for (QLabel* label : {m_large, m_line}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addSpacing(16);
    column->addWidget(m_large);
    column->addWidget(m_line);
    column->addSpacing(16);
    column->addWidget(m_chart);
    column->addStretch(1);
    // Sizes the fonts now, so the pane looks right before the first resize arrives.
    windowResized();
}

void AverageSessionPane::refresh(const QString& headerValue, const QString& largeText,
                                 const QStringList& weekdays, bool failed, bool dark) {
    m_header->setDark(dark);
    m_header->setValue(failed ? QString() : headerValue);
    m_large->setText(failed ? AppTexts::somethingWentWrong.text(this) : largeText);
    // The chart is reset only when the weekday list differs, so repeated refreshes with the same
    // days leave it untouched.
    if (m_chart->texts() != weekdays)
        m_chart->setTexts(weekdays);
}

void AverageSessionPane::windowResized() {
    // Example: at a window height of 800, the large text is 32 and the line under it is 12.8.
    m_large->setFont(AppFonts::outfit(0.04 * H(), QFont::Bold));
    m_line->setFont(AppFonts::outfit(0.016 * H()));
}
