#include "ReadReviewScreenDesktop.h"

#include "BookPageHeader.h"
#include "Components/AppFonts.h"
#include "Components/CoverColumn.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/SizedButton.h"
#include "Components/StarRating.h"
#include "Components/Styles.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Shared/Book/ReviewsArea.h"
#include "Shared/Navigator.h"
#include "Utils/TextUtils.h"
#include "WriteReviewScreenDesktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A title wraps over as many lines as it needs, up to a bound that leaves the page its other rows.
constexpr int kReviewTitleLines = 12;
constexpr int kReviewAuthorLines = 3;
} // namespace

ReadReviewScreenDesktop::ReadReviewScreenDesktop(ReviewPageValues values, QWidget* parent)
    : ThemedPage(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("ReadReviewScreenDesktop"));
    auto* header = new BookPageHeader(this);
    auto* cover = new CoverColumn(new CustomNetworkImage(m_values.thumbnail), this);
    // A word longer than the column breaks inside itself rather than widening the column.
    m_title = new ElidedLabel(
        TextUtils::bounded(TextUtils::cleanText(m_values.bookTitle), TextUtils::shortTextChars), this);
    m_title->setMaxLines(kReviewTitleLines);
    // A name longer than the column breaks too; it cannot widen the column either.
    auto* author = new ElidedLabel(TextUtils::bounded(m_values.authorName, TextUtils::shortTextChars), this);
    author->setMaxLines(kReviewAuthorLines);
    m_author = author;
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_starIcon = new QLabel(this);
    m_rating = new QLabel(this);
    m_rating->setObjectName(QStringLiteral("rating"));
    m_rating->setTextFormat(Qt::PlainText);

    m_area = new ReviewsArea(m_values.bookId, true, this);
    connect(m_area, &ReviewsArea::loaded, this, [this](std::optional<double> mean) {
        m_rating->setText(mean ? QLatin1Char(' ') + RatingsProvider::ratingText(mean) : QString());
    });

    m_writeButton = new SizedButton(
        QColor(Styles::orange), QStringLiteral("Write a Review"), [this] { writeReview(); }, 0.2, this);
    m_writeButton->setObjectName(QStringLiteral("writeReview"));

    auto* starRow = new QHBoxLayout();
    starRow->setSpacing(0);
    starRow->addWidget(m_starIcon);
    starRow->addWidget(m_rating);
    starRow->addStretch(1);
    // The details take their share of the row whatever their texts would like.
    auto* details = new QWidget(this);
    details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* right = new QVBoxLayout(details);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_title);
    right->addWidget(m_author);
    right->addLayout(starRow);
    right->addSpacing(12);
    right->addWidget(m_area, 1);
    right->addWidget(m_writeButton, 0, Qt::AlignLeft);
    auto* body = new QHBoxLayout();
    body->setSpacing(40);
    body->addWidget(cover, 2);
    body->addWidget(details, 5);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 40);
    column->addWidget(header);
    column->addSpacing(16);
    column->addLayout(body, 1);

    // Every drawing of the page loads the reviews and ratings afresh: on opening, and whenever a
    // holder it watches notifies (a theme switch, a favourite, the saves of the review form).
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<DarkThemeProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<ReadingListProvider>();
            m_link->listen<FavoriteItemProvider>();
            m_link->listen<RatingsProvider>();
        },
        [this] { load(); });
    windowResized();
}

int ReadReviewScreenDesktop::shownState() const {
    return m_area->shownState();
}

QLabel* ReadReviewScreenDesktop::entryUser() const {
    return m_area->entryUser();
}

QLabel* ReadReviewScreenDesktop::entryComment() const {
    return m_area->entryComment();
}

StarRating* ReadReviewScreenDesktop::entryStars() const {
    return m_area->entryStars();
}

int ReadReviewScreenDesktop::loadCount() const {
    return m_area->loadCount();
}

QCoro::Task<> ReadReviewScreenDesktop::load() {
    return m_area->load();
}

void ReadReviewScreenDesktop::writeReview() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The form's saves notify the ratings holder: each redraws this page, which loads again.
    auto* form = new WriteReviewScreenDesktop(m_values);
    navigator->push(form, {QStringLiteral("writeReviewScreenDesktop"), {}});
}

void ReadReviewScreenDesktop::themeChanged() {
    // The fade goes into the page's colour of the theme now shown.
    windowResized();
}

void ReadReviewScreenDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.032 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.022 * H(), QFont::Medium));
    m_starIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), px(0.025 * H())));
    m_rating->setFont(AppFonts::outfit(0.018 * H()));
    m_area->setSizes(H(), primaryColor());
}
