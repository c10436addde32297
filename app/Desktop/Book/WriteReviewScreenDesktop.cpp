/*
 * Builds the review form page: header, cover column, title and author, a choosable StarRating, a
 * text field, and "Save" stacked over a progress indicator. Save passes the stars' value and the
 * plain text to a ReviewSave bound to the item's id. Both ReviewSave's savingChanged and any
 * notice from the RatingsProvider holder run rebuild, which shows the button or the spinner, and
 * ReviewSave's saved is passed on as this page's saved. Fonts and star size follow the window
 * height.
 */
#include "WriteReviewScreenDesktop.h"

#include "BookPageHeader.h"
#include "Components/AppFonts.h"
#include "Components/CoverColumn.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/HolderLink.h"
#include "Components/SizedButton.h"
#include "Components/StarRating.h"
#include "Components/Styles.h"
#include "Providers/RatingsProvider.h"
#include "Shared/Book/ReviewSave.h"
#include "Shared/Book/WriteReviewTextField.h"
#include "Shared/Navigator.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

WriteReviewScreenDesktop::WriteReviewScreenDesktop(ReviewPageValues values, QWidget* parent)
    : ThemedPage(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("WriteReviewScreenDesktop"));
    auto* header = new BookPageHeader(this);
    // The reviews page's cover: a cover-shaped frame at the top of its column.
    auto* cover = new CoverColumn(new CustomNetworkImage(m_values.thumbnail), this);
    // The title is cleaned and bounded to shortTextChars, and it is shown as plain text so any
    // markup in it appears literally.
    m_title = new QLabel(
        TextUtils::bounded(TextUtils::cleanText(m_values.bookTitle), TextUtils::shortTextChars), this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_author = new QLabel(TextUtils::bounded(m_values.authorName, TextUtils::shortTextChars), this);
    m_author->setTextFormat(Qt::PlainText);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_stars = new StarRating(true, this);
    m_stars->setObjectName(QStringLiteral("chooseStars"));
    m_text = new WriteReviewTextField(true, HomeTexts::writeReviewHint.text(this), this);
    // Page 0 is the button and page 1 the spinner; rebuild depends on this insertion order.
    m_saveStack = new QStackedWidget(this);
    m_save = new SizedButton(
        QColor(Styles::accent), QStringLiteral("Save"), [this] { save(); }, 0.2, m_saveStack);
    m_save->setObjectName(QStringLiteral("save"));
    m_saveStack->addWidget(m_save);
    m_saveStack->addWidget(new CustomProgressIndicator(m_saveStack));

    auto* right = new QVBoxLayout();
    right->addWidget(m_title);
    right->addWidget(m_author);
    right->addSpacing(12);
    right->addWidget(m_stars);
    right->addSpacing(12);
    right->addWidget(m_text, 1);
    right->addSpacing(12);
    right->addWidget(m_saveStack, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto* body = new QHBoxLayout();
    body->setSpacing(40);
    body->addWidget(cover, 2);
    body->addLayout(right, 5);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 40);
    column->addWidget(header);
    column->addSpacing(16);
    column->addLayout(body, 1);

    m_reviewSave = new ReviewSave(this, m_values.bookId);
    connect(m_reviewSave, &ReviewSave::savingChanged, this, [this] { rebuild(); });
    connect(m_reviewSave, &ReviewSave::saved, this, [this] { Q_EMIT saved(); });
    // Any notice from the ratings holder runs rebuild, so its loading state also switches the
    // button to the spinner.
    m_link = new HolderLink(
        this, [this] { m_link->listen<RatingsProvider>(); }, [this] { rebuild(); });
    // Applies the sizes once before any resize happens.
    windowResized();
}

void WriteReviewScreenDesktop::rebuild() {
    auto* ratings = m_link->get<RatingsProvider>();
    // The spinner shows while the save is in flight or while the ratings holder has a loader. If
    // no holder is found, the save alone decides.
    m_saveStack->setCurrentIndex(m_reviewSave->isSaving() || (ratings && ratings->loader) ? 1 : 0);
}

bool WriteReviewScreenDesktop::isSaving() const {
    return m_reviewSave->isSaving();
}

void WriteReviewScreenDesktop::save() {
    m_reviewSave->save(m_stars->value(), m_text->toPlainText());
}

void WriteReviewScreenDesktop::changeEvent(QEvent* event) {
    ThemedPage::changeEvent(event);
    // The placeholder was set only once in the constructor, so it is read again on a language
    // change, after the base class has handled the event.
    if (event->type() == QEvent::LanguageChange)
        m_text->setPlaceholderText(HomeTexts::writeReviewHint.text(this));
}

void WriteReviewScreenDesktop::windowResized() {
    // Sizes are fractions of H(): at H() = 1000 the title is 32, the author 22 and each star
    // px(35).
    m_title->setFont(AppFonts::outfit(0.032 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.022 * H(), QFont::Medium));
    m_stars->setStarSize(px(0.035 * H()));
}
