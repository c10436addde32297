#pragma once

#include "Components/SizedWidget.h"
#include "Shared/Book/ReviewPageValues.h"

#include <optional>

class QLabel;

// The top of the compact review pages: the cover in a grey frame beside the cleaned title (at
// most three lines), the author in the accent colour (at most four) and the star, with the item's
// rating where the page has loaded its ratings.
class CompactReviewHeading : public SizedWidget {
    Q_OBJECT
public:
    CompactReviewHeading(const ReviewPageValues& values, bool dark, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    void setDark(bool dark);
    // The mean beside the star; nothing leaves the star alone.
    void setRating(std::optional<double> mean);

protected:
    void windowResized() override;

private:
    QWidget* m_frame;
    QLabel* m_title;
    QLabel* m_author;
    QLabel* m_star;
    QLabel* m_rating;
};
