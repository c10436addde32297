#pragma once

#include "Components/ThemedPage.h"
#include "Shared/Book/ReviewPageValues.h"

class CompactReviewHeading;
class HolderLink;
class ReviewSave;
class QStackedWidget;
class StarRating;
class WriteReviewTextField;

// The compact form that rates and reviews an item: the review text, five stars to choose from
// (none shown until a tap) and "Save", which posts the rating and then the review. The form
// closes with a thank-you once both were taken; a refused post leaves it open with its message.
class WriteReviewComponents : public ThemedPage {
    Q_OBJECT
public:
    explicit WriteReviewComponents(ReviewPageValues values, QWidget* parent = nullptr);

    StarRating* stars() const { return m_stars; }
    WriteReviewTextField* textField() const { return m_text; }
    bool isSaving() const;
    // 0 "Save", 1 its spinner.
    int saveState() const;
    void save();

Q_SIGNALS:
    // The rating and the review were both taken.
    void saved();

protected:
    void windowResized() override;
    void themeChanged() override;

private:
    void rebuild();

    ReviewPageValues m_values;
    HolderLink* m_link;
    ReviewSave* m_reviewSave;
    CompactReviewHeading* m_heading;
    WriteReviewTextField* m_text;
    StarRating* m_stars;
    QStackedWidget* m_saveStack;
    QWidget* m_save;
};
