#pragma once

#include "Components/ThemedPage.h"
#include "Providers/BookPageFields.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

class CustomNetworkImage;
class ElidedLabel;
class HolderLink;
class ItemMeanRating;
#include <QDialog>
class QLabel;
class QStackedWidget;
class QWidget;
class ReadingListChoice;
#include "SummaryModalDesktop.h"
class TapArea;

// The desktop page of one catalogue item: cover, title, author, pages, size, description and
// subject, the link to its reviews, and four actions: Download (opens the reader), NIMBA Summary
// (the AI summary), Add to List (a reading list) and Favourite. The opener hands every value; the
// page loads only the item's ratings, for the rating beside its star. A page whose item id is not
// a whole number has its actions off.
class BookPageScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit BookPageScreenDesktop(BookPageFields fields, QWidget* parent = nullptr);

    const BookPageFields& fields() const { return m_fields; }
    bool actionsEnabled() const { return m_actionsEnabled; }

    // The actions, as their controls run them.
    void download();
    void favourite();
    void addToList();
    void readReviews();
    void showSummaryModal();

    // The reading-list chooser's state: the chosen list (at most one) and its name; both last as
    // long as the page.
    ReadingListChoice* listChoice() const { return m_choice; }
    std::optional<int> chosenList() const;
    QString chosenListName() const;
    // "Save" of the chooser: adds the item to the chosen list, then closes the dialog.
    QCoro::Task<> saveToList(QPointer<QDialog> dialog);
    // The summary modal while it is shown.
    SummaryModalDesktop* summaryModal() const { return m_summaryModal; }
    bool isSummaryRunning() const { return m_summaryRunning; }

    // 0 the control, 1 its spinner.
    int downloadState() const;
    int favouriteState() const;
    bool favouriteShown() const;

protected:
    void windowResized() override;
    void themeChanged() override;

private:
    void rebuild();
    QCoro::Task<> runSummary(QString itemId);

    BookPageFields m_fields;
    bool m_actionsEnabled;
    HolderLink* m_link;
    ReadingListChoice* m_choice;
    ItemMeanRating* m_meanRating = nullptr;
    bool m_summaryRunning = false;
    QPointer<SummaryModalDesktop> m_summaryModal;

    CustomNetworkImage* m_cover;
    QWidget* m_coverFrame;
    ElidedLabel* m_title;
    QLabel* m_author;
    QLabel* m_star;
    QLabel* m_rating; // the item's own rating, once its ratings are loaded
    TapArea* m_reviews;
    QLabel* m_reviewsText;
    QLabel* m_pages;
    QLabel* m_size;
    QLabel* m_description;
    QLabel* m_topics;
    ElidedLabel* m_subject;
    QStackedWidget* m_downloadStack;
    QWidget* m_downloadButton;
    TapArea* m_summaryButton;
    QLabel* m_summaryIcon;
    QLabel* m_summaryText;
    TapArea* m_addButton;
    QLabel* m_addIcon;
    QLabel* m_addText;
    QWidget* m_favouriteSlot;
    QStackedWidget* m_favouriteStack;
    TapArea* m_favouriteButton;
    QLabel* m_favouriteIcon;
    QLabel* m_favouriteText;
};
