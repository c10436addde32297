#include "BookTile.h"

#include "AppFonts.h"
#include "Components/Styles.h"
#include "CustomNetworkImage.h"
#include "ElidedLabel.h"
#include "ShelfGlyphs.h"
#include "Utils/TextUtils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BookTile::BookTile(const Content& content, QWidget* parent)
    : SizedWidget(parent), m_compact(content.compact), m_card(content.card),
      m_cover(new CustomNetworkImage(content.cover, this)), m_title(new ElidedLabel({}, this)),
      m_star(new QLabel(this)), m_controls(new QHBoxLayout), m_description(new ElidedLabel({}, this)),
      // One line: a long name ends in an ellipsis instead of widening the details and squeezing
      // the cover.
      m_author(new ElidedLabel({}, this)),
      m_size(new QLabel(TextUtils::bounded(content.size, TextUtils::shortTextChars) + QStringLiteral(" MB"),
                        this)) {
    // The tile's layout comes first: its labels then wait for the widths it gives them before
    // laying out their texts, instead of laying them out at each setting on the way.
    auto* row = new QHBoxLayout(this);
    m_title->setFullText(content.title);
    m_description->setFullText(content.description);
    m_author->setFullText(content.author);
    QWidget* cover = m_cover;
    if (m_card == Content::Card::Shelf) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("coverFrame"));
        frame->setStyleSheet(
            QStringLiteral("QFrame#coverFrame { border: 1px solid #A3A3AB; border-radius: 13px; }"));
        auto* inside = new QVBoxLayout(frame);
        // Room for the rounded corners around the cover's own.
        inside->setContentsMargins(4, 4, 4, 4);
        inside->addWidget(m_cover);
        cover = frame;
    } else if (m_compact && m_card == Content::Card::None) {
        m_cover->setStyleSheet(QStringLiteral("border: 1px solid #A3A3AB;"));
    }
    if (m_card != Content::Card::None) {
        // The description takes whatever the details leave and is cut where the tile ends.
        m_description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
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
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(cover, 1);
    row->addLayout(details, m_compact ? 2 : 1);
    windowResized();
}

void BookTile::windowResized() {
    if (m_compact) {
        const bool card = m_card != Content::Card::None;
        m_title->setFont(AppFonts::outfit(card ? 0.04 * W() : 15, QFont::Bold));
        m_star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), 16));
        for (QWidget* w : {static_cast<QWidget*>(m_author), static_cast<QWidget*>(m_size)})
            w->setFont(AppFonts::outfit(13));
        m_description->setFont(AppFonts::outfit(card ? 0.037 * W() : 13));
        if (card) {
            m_title->setMaximumWidth(px(0.45 * W()));
            fitDescription();
        }
        return;
    }
    m_title->setFont(AppFonts::outfit(0.01 * W(), QFont::DemiBold));
    m_star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), px(0.025 * H())));
    m_description->setFont(AppFonts::outfit(0.013 * H()));
    m_author->setFont(AppFonts::outfit(0.015 * H()));
    m_size->setFont(AppFonts::outfit(0.015 * H()));
}

void BookTile::resizeEvent(QResizeEvent* event) {
    SizedWidget::resizeEvent(event);
    if (m_card != Content::Card::None)
        fitDescription();
}

void BookTile::fitDescription() {
    // As many lines as the whole tile could hold: the description's own box then cuts the rest.
    m_description->setMaxLines(qMax(1, height() / qMax(1, m_description->fontMetrics().lineSpacing())));
}
