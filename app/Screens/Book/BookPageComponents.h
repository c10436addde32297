#pragma once

#include "Components/ThemedPage.h"
#include "Providers/BookPageFields.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

class CustomNetworkImage;
class CustomRowBookPage;
class ElidedLabel;
class HolderLink;
class ItemMeanRating;
class QDialog;
class QLabel;
class QStackedWidget;
class ReadingListChoice;
class TapArea;

// The compact page of one catalogue item: cover, title, author, the link to its reviews, pages,
// size, description and subject, "Download" and the action row (Add to List, Favorite). The
// opener hands every value; the page loads the favourites once when it opens and shows its content
// when they are in. Its actions log usage events and open the compact reader.
class BookPageComponents : public ThemedPage {
    Q_OBJECT
public:
    // What the opener hands the page.
    struct Fields {
        QString bookTitle; // as the list holds it (may hold HTML); shown cleaned, passed on unchanged
        QString authorName;
        QString thumbnail; // the cover's address, or the placeholder asset
        QString totalPages;
        QString bookSize; // in MB, as shown
        QString descriptions;
        std::optional<QString> link; // the document's address
        QString bookId;              // the catalogue item's id
        QString bookSubjects;
        QString sampleLink;      // "" from every opener but the compact home's top picks
        QString publicationType; // "book", "article" or the opener's own label
        // Whether the action row offers "Favorite" (false from an entry of the compact favourites).
        bool showFavourite = true;
        // Whether the heart asks the favourites holder about the book (false exactly when
        // showFavourite is).
        bool testFavourite = true;
    };

    explicit BookPageComponents(Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }

    // 0 the spinner while the favourites load, 1 "Something went wrong", 2 the page.
    int shownState() const;
    int favouriteLoads() const { return m_favouriteLoads; }
    CustomRowBookPage* actionRow() const { return m_row; }

    // The actions, as their controls run them.
    void download();
    void favourite();
    void addToList();
    void readReviews();
    // "+ Add New" of the list chooser: the create dialog behind a reload of the bookshelf.
    QDialog* addNewList();

    // The list chooser's state: the chosen list (at most one) and its name; both last as long as
    // the page.
    ReadingListChoice* listChoice() const { return m_choice; }
    // "Save" of the chooser: logs the event, adds the book to the chosen list, then closes the
    // dialog.
    QCoro::Task<> saveToList(QPointer<QDialog> dialog);
    // 0 the Download button, 1 its spinner.
    int downloadState() const;
    // 0 the action row, 1 its spinner.
    int rowState() const;

protected:
    void windowResized() override;
    void themeChanged() override;

private:
    QCoro::Task<> loadFavourites();
    void rebuild();
    // The user id and the hash of the user's e-mail, as the events carry them.
    QVariantMap eventValues() const;
    QString userId() const;
    BookPageFields favouriteFields() const;

    Fields m_fields;
    HolderLink* m_link;
    int m_favouriteLoads = 0;
    bool m_loaded = false;
    bool m_failed = false;
    ReadingListChoice* m_choice;
    ItemMeanRating* m_meanRating = nullptr;

    QStackedWidget* m_content;
    QWidget* m_coverFrame;
    CustomNetworkImage* m_cover;
    QLabel* m_title;
    QLabel* m_author;
    QLabel* m_star;
    QLabel* m_rating; // the item's own rating, once its ratings are loaded
    TapArea* m_reviews;
    QLabel* m_reviewsText;
    QLabel* m_pages;
    QLabel* m_size;
    QLabel* m_descriptionsHeading;
    QLabel* m_description;
    QLabel* m_topics;
    ElidedLabel* m_subject;
    QLabel* m_error;
    QStackedWidget* m_downloadStack;
    QWidget* m_downloadButton;
    QStackedWidget* m_rowStack;
    CustomRowBookPage* m_row;
};
