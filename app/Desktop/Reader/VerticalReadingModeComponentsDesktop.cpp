/*
 * Lays out a fixed reading-mode sample: a left column with the title line and a back arrow, the
 * sample page with a forward arrow, and a scroll area of ten thumbnails, all above the desktop
 * reading row. The two side columns share the spare width equally, while the page keeps a fixed
 * size that windowResized sets from the window. Neither arrow has a tap action.
 */
#include "VerticalReadingModeComponentsDesktop.h"

#include "Components/GlyphButton.h"
#include "Components/Styles.h"
#include "CustomReadingRowDesktop.h"
#include "Shared/Reader/ReadingModeParts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

VerticalReadingModeComponentsDesktop::VerticalReadingModeComponentsDesktop(QWidget* parent)
    : ThemedPage(parent), m_page(ReadingModeParts::samplePage(this)), m_thumbnails(new QScrollArea(this)) {
    setObjectName(QStringLiteral("VerticalReadingModeComponentsDesktop"));
    auto* left = new QVBoxLayout();
    left->addWidget(ReadingModeParts::titleLine(this));
    left->addWidget(new GlyphButton(Glyphs::Glyph::ArrowBack, QColor(Styles::accent), {}, this), 0,
                    Qt::AlignLeft);
    left->addStretch(1);

    m_thumbnails->setObjectName(QStringLiteral("thumbnailColumn"));
    m_thumbnails->setFrameShape(QFrame::NoFrame);
    m_thumbnails->setWidgetResizable(true);
    m_thumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The first rule tints only the scroll area, picked out by its object name. The second clears
    // the background of the viewport and the list inside it so the tint shows through, and the
    // scroll bar handle takes the orange style colour.
    m_thumbnails->setStyleSheet(
        QStringLiteral(
            "QScrollArea#thumbnailColumn { background: rgba(201, 230, 248, 127); }"
            " QScrollArea#thumbnailColumn > QWidget > QWidget { background: transparent; }"
            " QScrollBar:vertical { width: 9.5px; background: transparent; }"
            " QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 30px; }"
            " QScrollBar::add-line, QScrollBar::sub-line { height: 0px; }")
            .arg(QColor(Styles::orange).name()));
    auto* list = new QWidget(m_thumbnails);
    auto* pages = new QVBoxLayout(list);
    // Thumbnails are labelled "Page 0" to "Page 9", and each is at least 150 pixels tall.
    for (int i = 0; i < 10; ++i) {
        QWidget* thumbnail = ReadingModeParts::thumbnail(list, QStringLiteral("Page ") + QString::number(i));
        thumbnail->setMinimumHeight(150);
        pages->addWidget(thumbnail);
    }
    m_thumbnails->setWidget(list);

    auto* centre = new QHBoxLayout();
    centre->addLayout(left, 1);
    centre->addWidget(m_page, 0, Qt::AlignCenter);
    centre->addWidget(new GlyphButton(Glyphs::Glyph::ArrowForward, QColor(Styles::accent), {}, this));
    centre->addWidget(m_thumbnails, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->addLayout(centre, 1);
    column->addWidget(new CustomReadingRowDesktop(this));
    windowResized();
}

void VerticalReadingModeComponentsDesktop::windowResized() {
    // The width is half the window. The height is 90 % of the window less 5 % and a further 24, so
    // H() = 1000 gives px(900) − px(50) − 24.
    m_page->setFixedSize(px(0.5 * W()), px(0.9 * H()) - px(0.05 * H()) - 24);
}
