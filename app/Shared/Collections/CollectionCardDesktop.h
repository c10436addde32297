#pragma once

#include "Components/BookTile.h"
#include "Model/Stored/BookInfo.h"

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class HolderLink;
class QStackedWidget;
class QToolButton;

// The desktop catalogue card of the collection screens: the cover on the left half; on the right
// the cleaned title, the rating row with the heart and the action control, the cleaned
// description, and the author with the size in MB. Its layouts:
//  - Offline (a stored book): a tap opens the stored document; the delete control removes the
//    stored book.
//  - Bookshelf (a download on the server): a tap opens the document; the heart marks the item as
//    a favourite; the delete control removes the download through the list it was drawn from.
//  - Favourites (favourites, reading lists): no tap of its own; the download control opens the
//    document; the heart removes the favourite in the favourites view, or adds one.
class CollectionCardDesktop : public BookTile {
    Q_OBJECT
public:
    enum class Layout { Offline, Bookshelf, Favourites };

    struct Fields {
        QString thumbnail;
        QString bookTitle; // may hold HTML
        QString authorName;
        QString bookSize; // "2.4"
        QString link;
        QString totalPages;
        bool isFavourite = false;
        QString bookId; // the catalogue item's id: the book page, the opening, the activity
        QString bookSubjects;
        QString publicationType;
        QString sampleLink;
        QString descriptions; // may hold HTML
        QString listKind;     // "noSearch", "all", "book", "article"
        int listIndex = -1;
        QString deleteId;                       // the download record, or the favourite's annotation
        bool isFavouriteView = false;           // the heart removes the favourite
        std::shared_ptr<const BookInfo> stored; // the offline layout's book

        bool operator==(const Fields&) const = default;
    };

    CollectionCardDesktop(Layout layout, Fields fields, QWidget* parent = nullptr);

    Layout layout() const { return m_layout; }
    const Fields& fields() const { return m_fields; }

    // The controls' actions, as a tap runs them.
    void tapCard();
    void tapHeart();
    void tapAction();

    QToolButton* heartButton() const { return m_heart; }
    QToolButton* actionButton() const { return m_action; }

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> open();
    QCoro::Task<> heart();
    QCoro::Task<> remove();
    void refresh();
    // This card's delete under way, or a delete of its download.
    bool isDeleting() const;
    // The action control's request under way: the opening (favourites and offline layouts: the
    // download, the reading of the stored document) or the delete.
    bool actionBusy() const;

    Layout m_layout;
    Fields m_fields;
    // A favourite, a download (the reader opening) and a delete of this card under way; each
    // guards its own control only.
    bool m_favouriteBusy = false;
    bool m_downloading = false;
    bool m_deleting = false;
    QToolButton* m_heart;
    QToolButton* m_action;
    QStackedWidget* m_heartSlot;
    QStackedWidget* m_actionSlot;
    HolderLink* m_link;
};
