/*
 * Builds the write-review form: the heading, a text field, a star chooser, and a Save button
 * stacked with a spinner. Save hands the chosen stars and the plain text to ReviewSave, which does
 * the posting. Both ReviewSave's savingChanged and RatingsProvider's changes call rebuild, which
 * shows the spinner while either one is busy. ReviewSave's saved is passed on as this page's saved
 * signal, and the reviews page reloads on it.
 */
#include "WriteReviewComponents.h"

#include "CompactReviewHeading.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomButton.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/HolderLink.h"
#include "Components/StarRating.h"
#include "Components/Styles.h"
#include "Providers/RatingsProvider.h"
#include "Shared/Book/ReviewSave.h"
#include "Shared/Book/WriteReviewTextField.h"
#include "Shared/Navigator.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QStackedWidget>
#include <QVBoxLayout>

WriteReviewComponents::WriteReviewComponents(ReviewPageValues values, QWidget* parent)
    : ThemedPage(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("WriteReviewComponents"));
    auto* appBar = new CustomBookShelfAppBar(this);
    m_heading = new CompactReviewHeading(m_values, false, this);
    m_text = new WriteReviewTextField(false, QString(), this);
    PickedTexts::keepPlaceholder(m_text, HomeTexts::writeReviewHint);
    // One star shows at first, yet no rating is chosen until the reader taps a star.
    m_stars = new StarRating(true, this);
    m_stars->setObjectName(QStringLiteral("chooseStars"));
    // One star is drawn while no value has been chosen yet.
    m_stars->setShownWithoutValue(1);
    m_saveStack = new QStackedWidget(this);
    auto* save = new CustomButton(
        QColor(Styles::accent), QColor(Styles::accent), false, QString(), [this] { this->save(); }, true,
        true, m_saveStack);
    PickedTexts::keepText(save, HomeTexts::save);
    m_save = save;
    m_save->setObjectName(QStringLiteral("save"));
    m_saveStack->addWidget(m_save);
    // The button is page 0 and the spinner page 1, which is the index saveState reports.
    m_saveStack->addWidget(new CustomProgressIndicator(m_saveStack));

    auto* body = new QVBoxLayout();
    body->setSpacing(12);
    body->addWidget(m_heading);
    body->addSpacing(8);
    body->addWidget(m_text, 1);
    body->addWidget(m_stars, 0, Qt::AlignHCenter);
    body->addSpacing(8);
    body->addWidget(m_saveStack, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appBar);
    column->addLayout(body, 1);

    // ReviewSave is bound to this item's id, so every post goes to the book shown in the heading.
    m_reviewSave = new ReviewSave(this, m_values.bookId);
    connect(m_reviewSave, &ReviewSave::savingChanged, this, [this] { rebuild(); });
    // The form's own saved signal is the only thing the opener connects to, so ReviewSave stays
    // private.
    connect(m_reviewSave, &ReviewSave::saved, this, [this] { Q_EMIT saved(); });
    m_link = new HolderLink(
        this, [this] { m_link->listen<RatingsProvider>(); }, [this] { rebuild(); });
    windowResized();
}

int WriteReviewComponents::saveState() const {
    return m_saveStack->currentIndex();
}

void WriteReviewComponents::rebuild() {
    auto* ratings = m_link->get<RatingsProvider>();
    // The spinner shows while a post is in progress or while the ratings provider's loader is set,
    // and Save comes back only when both are idle.
    m_saveStack->setCurrentIndex(m_reviewSave->isSaving() || (ratings && ratings->loader) ? 1 : 0);
}

bool WriteReviewComponents::isSaving() const {
    return m_reviewSave->isSaving();
}

void WriteReviewComponents::save() {
    // The text is taken without formatting, together with whatever the stars hold at the moment of
    // the tap.
    m_reviewSave->save(m_stars->value(), m_text->toPlainText());
}

void WriteReviewComponents::themeChanged() {
    m_heading->setDark(isDark());
}

void WriteReviewComponents::windowResized() {
    const int side = px(0.03 * W());
    // As on the reviews page, item 1 is the body layout, because the app bar was added first.
    if (auto* body = qobject_cast<QVBoxLayout*>(layout()->itemAt(1)->layout()))
        body->setContentsMargins(side, px(0.01 * H()), side, px(0.03 * H()));
    // The star size and the field's height limit follow H(). For example, 800 gives 36 and 240
    // before px().
    m_stars->setStarSize(px(0.045 * H()));
    m_text->setMaximumHeight(px(0.3 * H()));
}
