#include "BookTile.h"

#include "AppFonts.h"
#include "Components/Styles.h"
#include "CustomNetworkImage.h"
#include "ElidedLabel.h"
#include "ShelfGlyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BookTile::BookTile(const Content& content, QWidget* parent)
    : SizedWidget(parent), m_compact(content.compact), m_cover(new CustomNetworkImage(content.cover, this)),
      m_title(new ElidedLabel(content.title, this)), m_star(new QLabel(this)), m_controls(new QHBoxLayout),
      m_description(new ElidedLabel(content.description, this)),
      // One line: a long name ends in an ellipsis instead of widening the details and squeezing
      // the cover.
      m_author(new ElidedLabel(content.author, this)),
      m_size(new QLabel(content.size + QStringLiteral(" MB"), this)) {
    if (m_compact)
        m_cover->setStyleSheet(QStringLiteral("border: 1px solid #A3A3AB;"));
    m_title->setMaxLines(2);
    m_description->setMaxLines(content.descriptionLines);
    m_size->setTextFormat(Qt::PlainText);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_size->setStyleSheet(QStringLiteral("color: #A3A3AB;"));
    m_controls->setContentsMargins(0, 0, 0, 0);
    m_controls->setSpacing(8);
    auto* rating = new QHBoxLayout;
    rating->setContentsMargins(0, 0, 0, 0);
    rating->addWidget(m_star);
    rating->addStretch(1);
    rating->addLayout(m_controls);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(m_author, 1);
    footer->addWidget(m_size);
    auto* details = new QVBoxLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(4);
    details->addWidget(m_title, 3);
    details->addLayout(rating, 2);
    details->addWidget(m_description, 10);
    details->addLayout(footer, 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_cover, 1);
    row->addLayout(details, m_compact ? 2 : 1);
    windowResized();
}

void BookTile::windowResized() {
    if (m_compact) {
        m_title->setFont(AppFonts::outfit(15, QFont::Bold));
        m_star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), 16));
        for (QWidget* w : {static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_author),
                           static_cast<QWidget*>(m_size)})
            w->setFont(AppFonts::outfit(13));
        return;
    }
    m_title->setFont(AppFonts::outfit(0.01 * W(), QFont::DemiBold));
    m_star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), px(0.025 * H())));
    m_description->setFont(AppFonts::outfit(0.013 * H()));
    m_author->setFont(AppFonts::outfit(0.015 * H()));
    m_size->setFont(AppFonts::outfit(0.015 * H()));
}
