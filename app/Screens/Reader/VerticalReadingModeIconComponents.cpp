/*
 * Builds the second reading-mode sample: a header given the route name of the vertical screen
 * sample, a sample page, a row of back and forward arrow buttons pushed to the two sides by a
 * stretch, then a stretch and the reading row.
 */
#include "VerticalReadingModeIconComponents.h"

#include "Components/GlyphButton.h"
#include "Components/Styles.h"
#include "Shared/Reader/CustomReadingRow.h"
#include "Shared/Reader/ReadingModeParts.h"
#include "Shared/RouteNames.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VerticalReadingModeIconComponents::VerticalReadingModeIconComponents(QWidget* parent)
    : SizedWidget(parent), m_page(ReadingModeParts::samplePage(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ReadingModeParts::header(this, RouteNames::verticalReadingModeScreen));
    column->addWidget(m_page, 0);
    auto* arrows = new QHBoxLayout();
    arrows->setContentsMargins(24, 0, 24, 0);
    arrows->addWidget(new GlyphButton(Glyphs::Glyph::ArrowBack, QColor(Styles::accent), {}, this));
    arrows->addStretch(1);
    arrows->addWidget(new GlyphButton(Glyphs::Glyph::ArrowForward, QColor(Styles::accent), {}, this));
    column->addLayout(arrows);
    column->addStretch(1);
    column->addWidget(new CustomReadingRow(this));
    // Called once here so the page has its height from construction on, not only after a later
    // call.
    windowResized();
}

void VerticalReadingModeIconComponents::windowResized() {
    m_page->setFixedHeight(px(0.62 * H()));
}
