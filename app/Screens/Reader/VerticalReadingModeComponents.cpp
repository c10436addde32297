/*
 * Lays out the third reading-mode sample as a column: title line, sample page, a horizontally
 * scrolling strip of ten "Page" thumbnails, a stretch and the reading row. The page and the strip
 * are kept as members so that windowResized can set their heights.
 */
#include "VerticalReadingModeComponents.h"

#include "Shared/Reader/CustomReadingRow.h"
#include "Shared/Reader/ReadingModeParts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

VerticalReadingModeComponents::VerticalReadingModeComponents(QWidget* parent)
    : SizedWidget(parent), m_page(ReadingModeParts::samplePage(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 0);
    column->addWidget(ReadingModeParts::titleLine(this));
    column->addWidget(m_page);
    auto* strip = new QScrollArea(this);
    strip->setObjectName(QStringLiteral("thumbnailStrip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The object-name selector limits the half-transparent tint to this strip, and the child rule
    // clears the content widget so the tint shows behind the thumbnails.
    strip->setStyleSheet(
        QStringLiteral("QScrollArea#thumbnailStrip { background: rgba(201, 230, 248, 127); }"
                       " QScrollArea#thumbnailStrip > QWidget > QWidget { background: transparent; }"));
    auto* row = new QWidget(strip);
    auto* thumbnails = new QHBoxLayout(row);
    thumbnails->setContentsMargins(6, 4, 6, 4);
    for (int i = 0; i < 10; ++i)
        thumbnails->addWidget(ReadingModeParts::thumbnail(row, QStringLiteral("Page")));
    strip->setWidget(row);
    m_strip = strip;
    column->addWidget(strip);
    column->addStretch(1);
    column->addWidget(new CustomReadingRow(this));
    windowResized();
}

void VerticalReadingModeComponents::windowResized() {
    // With H() at 1000, the page gets px(520) and the strip px(150).
    m_page->setFixedHeight(px(0.52 * H()));
    m_strip->setFixedHeight(px(0.15 * H()));
}
