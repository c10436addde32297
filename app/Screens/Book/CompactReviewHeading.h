#pragma once

#include "Components/SizedWidget.h"
#include "Desktop/Book/ReviewPageValues.h"

class QLabel;

// The top of the compact review pages: the cover in a grey frame beside the cleaned title (at
// most three lines), the author in the accent colour (at most four) and the star with "5".
class CompactReviewHeading : public SizedWidget {
    Q_OBJECT
public:
    CompactReviewHeading(const ReviewPageValues& values, bool dark, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    void setDark(bool dark);

protected:
    void windowResized() override;

private:
    QWidget* m_frame;
    QLabel* m_title;
    QLabel* m_author;
    QLabel* m_star;
    QLabel* m_five;
};
