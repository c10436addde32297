#pragma once

#include "Components/ThemedPage.h"
#include "Shared/Book/ReviewPageValues.h"

class HolderLink;
class ReviewSave;
class QLabel;
class QStackedWidget;
class StarRating;
class WriteReviewTextField;

// The desktop form that rates and reviews an item: five stars to choose from, the review text and
// "Save", which posts the rating and then the review. The form closes with a thank-you once both
// were taken; a refused post leaves it open with its message.
class WriteReviewScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit WriteReviewScreenDesktop(ReviewPageValues values, QWidget* parent = nullptr);

    StarRating* stars() const { return m_stars; }
    WriteReviewTextField* textField() const { return m_text; }
    QWidget* saveButton() const { return m_save; }
    bool isSaving() const;
    void save();

Q_SIGNALS:
    // The rating and the review were both taken.
    void saved();

protected:
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    ReviewPageValues m_values;
    HolderLink* m_link;
    ReviewSave* m_reviewSave;
    QLabel* m_title;
    QLabel* m_author;
    StarRating* m_stars;
    WriteReviewTextField* m_text;
    QStackedWidget* m_saveStack;
    QWidget* m_save;
};
