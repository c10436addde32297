#pragma once

#include "Components/ThemedPage.h"
#include "Shared/Book/ReviewPageValues.h"

#include <qcoro/qcorotask.h>

class CompactReviewHeading;
class HolderLink;
class ReviewsArea;

// The compact page of an item's reviews: cover, title and author, the latest review with its
// rating (or "No Reviews" when the item has no rating) and "Write a Review". The reviews load
// when the page opens and again after a review was saved.
class ReviewBookComponents : public ThemedPage {
    Q_OBJECT
public:
    explicit ReviewBookComponents(ReviewPageValues values, QWidget* parent = nullptr);

    const ReviewPageValues& values() const { return m_values; }
    ReviewsArea* reviews() const { return m_area; }
    CompactReviewHeading* heading() const { return m_heading; }
    void writeReview();

protected:
    void windowResized() override;
    void themeChanged() override;

private:
    ReviewPageValues m_values;
    HolderLink* m_link;
    CompactReviewHeading* m_heading;
    ReviewsArea* m_area;
    QWidget* m_writeButton;
};
