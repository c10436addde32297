/*
 * Builds the compact reviews page: an app bar, then a body with the heading, the ReviewsArea and a
 * "Write a Review" button. The area's loaded signal feeds the heading's rating, so the star gets
 * its mean once the reviews arrive. Writing a review pushes WriteReviewComponents, and the area
 * reloads when that form reports a save.
 */
#include "ReviewBookComponents.h"

#include "CompactReviewHeading.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomButton.h"
#include "Components/HolderLink.h"
#include "Components/Styles.h"
#include "Shared/Book/ReviewsArea.h"
#include "Shared/Navigator.h"
#include "WriteReviewComponents.h"
#include "l10n/CompactBookTexts.h"
#include "l10n/PickedTexts.h"

#include <QPointer>
#include <QVBoxLayout>

ReviewBookComponents::ReviewBookComponents(ReviewPageValues values, QWidget* parent)
    : ThemedPage(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("ReviewBookComponents"));
    auto* appBar = new CustomBookShelfAppBar(this);
    m_heading = new CompactReviewHeading(m_values, false, this);
    m_area = new ReviewsArea(m_values.bookId, false, this);
    // The mean the area reports after each load goes straight to the heading's star row.
    connect(m_area, &ReviewsArea::loaded, m_heading, &CompactReviewHeading::setRating);
    auto* writeButton = new CustomButton(
        QColor(Styles::orange), QColor(Styles::orange), false, QString(), [this] { writeReview(); }, true,
        true, this);
    PickedTexts::keepText(writeButton, CompactBookTexts::writeAReview);
    m_writeButton = writeButton;
    m_writeButton->setObjectName(QStringLiteral("writeReview"));

    auto* body = new QVBoxLayout();
    body->setSpacing(12);
    body->addWidget(m_heading);
    body->addSpacing(8);
    body->addWidget(m_area, 1);
    body->addWidget(m_writeButton, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appBar);
    column->addLayout(body, 1);

    // Loaded once on opening (and again after a save), not at every redraw.
    m_link = new HolderLink(
        this, [this] { m_area->load(); }, nullptr);
    windowResized();
}

void ReviewBookComponents::writeReview() {
    Navigator* navigator = Navigator::of(this);
    // Without a navigator above this page, the tap does nothing.
    if (!navigator)
        return;
    auto* form = new WriteReviewComponents(m_values);
    // The QPointer guards the reload in case the area has been deleted by the time the form emits
    // saved.
    QPointer<ReviewsArea> area(m_area);
    connect(form, &WriteReviewComponents::saved, this, [area] {
        if (area)
            area->load();
    });
    // The form is pushed under its own name, so the navigator can tell it apart.
    navigator->push(form, {QStringLiteral("WriteReviewComponents"), {}});
}

void ReviewBookComponents::themeChanged() {
    m_heading->setDark(isDark());
}

void ReviewBookComponents::windowResized() {
    const int side = px(0.03 * W());
    // Item 1 of the outer column is the body layout, because the constructor adds the app bar
    // first. Changing that order would skip these margins.
    if (auto* body = qobject_cast<QVBoxLayout*>(layout()->itemAt(1)->layout()))
        body->setContentsMargins(side, px(0.01 * H()), side, px(0.03 * H()));
    // The area gets the height and the theme's primary colour again on each resize.
    m_area->setSizes(H(), primaryColor());
}
