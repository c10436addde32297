/*
 * Builds the heading shown at the top of the compact review and write-review pages: a padded cover
 * frame beside a column holding the title, the author and a star-with-rating row. The constructor
 * lays the widgets out once. setDark then picks the frame's fill, and windowResized sizes the
 * frame, the fonts and the star from the window height H(). setRating can be called at any time
 * after construction and fills the label beside the star with the text for the mean it is handed.
 */
#include "CompactReviewHeading.h"

#include "Components/AppFonts.h"
#include "Components/CoverColumn.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Providers/RatingsProvider.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The grey frame's margin around the cover.
constexpr int kHeadingCoverPadding = 8;
} // namespace

CompactReviewHeading::CompactReviewHeading(const ReviewPageValues& values, bool dark, QWidget* parent)
    : SizedWidget(parent), m_frame(new QWidget(this)) {
    // The object name is what setDark's "#coverFrame" selector matches, so the fill and rounded
    // corners reach only this frame and not the cover inside it.
    m_frame->setObjectName(QStringLiteral("coverFrame"));
    auto* cover = new CustomNetworkImage(values.thumbnail, m_frame);
    auto* frameLayout = new QVBoxLayout(m_frame);
    // The same padding is handed to CoverColumn::frameSize in windowResized, so the frame's fixed
    // size allows for exactly these margins.
    frameLayout->setContentsMargins(kHeadingCoverPadding, kHeadingCoverPadding, kHeadingCoverPadding,
                                    kHeadingCoverPadding);
    frameLayout->addWidget(cover);
    // The title comes as the list holds it; its markup is not for the reader's eyes.
    auto* title = new ElidedLabel(TextUtils::cleanText(values.bookTitle), this);
    title->setMaxLines(3);
    m_title = title;
    auto* author = new ElidedLabel(values.authorName, this);
    author->setMaxLines(4);
    m_author = author;
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_star = new QLabel(this);
    m_rating = new QLabel(this);
    m_rating->setObjectName(QStringLiteral("rating"));
    // Plain text keeps whatever ratingText returns from being read as markup.
    m_rating->setTextFormat(Qt::PlainText);
    auto* starRow = new QHBoxLayout();
    starRow->setSpacing(4);
    starRow->addWidget(m_star);
    starRow->addWidget(m_rating);
    // The stretch keeps the star and the number together at the left edge.
    starRow->addStretch(1);
    auto* side = new QVBoxLayout();
    side->setSpacing(8);
    side->addWidget(m_title);
    side->addWidget(m_author);
    side->addLayout(starRow);
    side->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(m_frame);
    // Stretch factor 1 gives the text column all the width left over, while the frame keeps the
    // fixed size windowResized sets.
    row->addLayout(side, 1);
    // Both calls run here because the frame has neither a fill nor a size until they do.
    setDark(dark);
    windowResized();
}

void CompactReviewHeading::setDark(bool dark) {
    m_frame->setStyleSheet(QStringLiteral("#coverFrame { background: %1; border-radius: 12px; }")
                               .arg(dark ? QStringLiteral("#3a3a3f") : QStringLiteral("#e6e6ea")));
    // A bare QWidget needs this attribute to paint a style-sheet background.
    m_frame->setAttribute(Qt::WA_StyledBackground, true);
}

void CompactReviewHeading::setRating(std::optional<double> mean) {
    // RatingsProvider::ratingText turns the mean into the shown text, including the case of an
    // empty optional.
    m_rating->setText(RatingsProvider::ratingText(mean));
}

void CompactReviewHeading::windowResized() {
    // A cover's proportions inside the frame's padding: the picture keeps its sides.
    m_frame->setFixedSize(CoverColumn::frameSize({px(0.16 * H()), QWIDGETSIZE_MAX}, kHeadingCoverPadding));
    m_title->setFont(AppFonts::outfit(0.028 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.021 * H(), QFont::Medium));
    // The pixmap is redrawn on every resize because its size follows H().
    m_star->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), px(0.026 * H())));
    m_rating->setFont(AppFonts::outfit(0.02 * H()));
}
