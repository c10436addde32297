#pragma once

#include <QStackedWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class StarRating;

// The reviews area of the review pages: the spinner while an item's reviews and ratings load, the
// error screen when that failed, "No Reviews" when the item has no rating, else one entry with the
// last review's owner and text and the last rating's stars. It loads when asked (on opening and
// after a save), never at a redraw; only the latest load is shown.
class ReviewsArea : public QStackedWidget {
    Q_OBJECT
public:
    enum State { Loading, Failed, NoReviews, Entry };

    // fadeOut: the entry fades out towards its lower edge (the desktop page).
    ReviewsArea(QString bookId, bool fadeOut, QWidget* parent = nullptr);

    int shownState() const { return currentIndex(); }
    int loadCount() const { return m_loads; }
    QLabel* noReviewsLabel() const { return m_noReviews; }
    QLabel* entryUser() const { return m_user; }
    QLabel* entryComment() const { return m_comment; }
    StarRating* entryStars() const { return m_stars; }
    QCoro::Task<> load();
    // Sizes the texts and stars for a window height.
    void setSizes(qreal windowHeight, const QColor& background);

Q_SIGNALS:
    // The latest load ended, with the mean of the item's ratings (nothing when it failed or the
    // item has none).
    void loaded(std::optional<double> mean);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_bookId;
    int m_loads = 0;
    int m_generation = 0;
    QLabel* m_noReviews;
    QLabel* m_user;
    StarRating* m_stars;
    QLabel* m_comment;
    QScrollArea* m_entry;
    QWidget* m_fade = nullptr;
};
