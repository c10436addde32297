#pragma once

#include "Components/ThemedPage.h"
#include "ReviewPageValues.h"

#include <qcoro/qcorotask.h>

class HolderLink;
class QLabel;
class QStackedWidget;
class StarRating;

// The desktop page of an item's reviews: cover, title and author, the latest review with its
// rating (or "No Reviews" when the item has no rating), and "Write a Review". The reviews are
// loaded when the page opens and again after a review was saved.
class ReadReviewScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit ReadReviewScreenDesktop(ReviewPageValues values, QWidget* parent = nullptr);

    // 0 loading, 1 failed, 2 "No Reviews", 3 the entry.
    int shownState() const;
    QLabel* entryUser() const { return m_user; }
    QLabel* entryComment() const { return m_comment; }
    StarRating* entryStars() const { return m_stars; }
    int loadCount() const { return m_loads; }
    void writeReview();
    QCoro::Task<> load();

protected:
    void windowResized() override;

private:
    ReviewPageValues m_values;
    HolderLink* m_link;
    int m_loads = 0;
    int m_generation = 0;
    QLabel* m_title;
    QLabel* m_author;
    QLabel* m_starIcon;
    QLabel* m_five;
    QStackedWidget* m_area;
    QLabel* m_noReviews;
    QLabel* m_user;
    StarRating* m_stars;
    QLabel* m_comment;
    QWidget* m_writeButton;
};
