/*
 * Stacks a header tile above a KeywordGrid. The header has no tap handler and shows the arrow
 * cursor. refresh only recolors the header and passes the terms and the failed flag on to the
 * grid.
 */
#include "KeywordPane.h"

#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Styles.h"
#include "l10n/StatisticsTexts.h"

#include <QVBoxLayout>

KeywordPane::KeywordPane(QString emptyText, QWidget* parent)
    : SizedWidget(parent), m_header(nullptr), m_grid(new KeywordGrid(true, std::move(emptyText), this)) {
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Search;
    options.titleColor = QColor(Styles::accent);
    options.valueAtRight = true;
    m_header = new CustomFilterIconTextRow(options, this);
    m_header->keepTitle(StatisticsTexts::topSearchKeywords);
    m_header->setCursor(Qt::ArrowCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    // Stretch 1 gives the grid all the height left under the header.
    column->addWidget(m_grid, 1);
}

void KeywordPane::refresh(const QStringList& terms, bool failed, bool dark) {
    m_header->setDark(dark);
    m_grid->setKeywords(terms, failed);
}
