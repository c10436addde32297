#pragma once

#include "Components/ThemedPage.h"
#include "Shared/Book/ReviewPageValues.h"

#include <qcoro/qcorotask.h>

class ElidedLabel;
class HolderLink;
class QLabel;
class ReviewsArea;
class StarRating;

// The desktop page of an item's reviews: cover, title and author with the item's rating, the latest
// review with its rating (or "No Reviews" when the item has no rating), and "Write a Review". Every
// drawing loads the reviews: when the page opens and whenever a holder it watches notifies.
class ReadReviewScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit ReadReviewScreenDesktop(ReviewPageValues values, QWidget* parent = nullptr);

    // 0 loading, 1 failed, 2 "No Reviews", 3 the entry.
    int shownState() const;
    QLabel* entryUser() const;
    QLabel* entryComment() const;
    StarRating* entryStars() const;
    int loadCount() const;
    void writeReview();
    QCoro::Task<> load();

protected:
    void windowResized() override;
    void themeChanged() override;

private:
    ReviewPageValues m_values;
    HolderLink* m_link;
    ElidedLabel* m_title;
    QLabel* m_author;
    QLabel* m_starIcon;
    QLabel* m_rating; // the mean of the ratings the reviews area loaded
    ReviewsArea* m_area;
    QWidget* m_writeButton;
};
