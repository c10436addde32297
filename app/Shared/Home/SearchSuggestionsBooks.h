#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class BookTile;
class IconTap;
class QStackedWidget;
struct BookOpening;

// The compact card of one catalogue item: the cover, the cleaned title, the rating row with the
// heart and the action slot, the cleaned description, the author and the size in MB. In the list
// layout the list around the card gives it its tap, the heart marks (or, in a favourites list,
// removes) the favourite and the slot downloads the book; in the bookshelf layout a tap opens the
// book and the slot deletes the download. Each action shows its own small spinner and logs its
// usage event without waiting for it.
class SearchSuggestionsBooks : public SizedWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title; // may hold HTML
        QString author;
        std::optional<QString> coverUrl;
        QString sizeMb;                     // "0.1"
        std::optional<QString> description; // may hold HTML
        std::optional<QString> fileUrl;
        QString itemType;
        QString sampleUrl;
        bool isFavourite = false;
        bool isShelfCard = false;
        bool showDownload = false;
        QString itemId;
        std::optional<QString> pageCount;
        std::optional<QString> subject;
        bool isFavouriteList = false;
        bool showDelete = false;
        std::optional<int> shelfIndex;
        std::optional<QString> downloadId;
        std::optional<QString> listKind; // "noSearch", "all", "book" or "article"
    };

    explicit SearchSuggestionsBooks(Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    // The list layout's tap (the card's own controls take precedence).
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // A list that updates its cards in place gives the heart's colour here.
    void setFavourite(bool favourite);

    bool isOpening() const { return m_isOpening; }
    bool isHeartBusy() const { return m_isHeartBusy; }
    bool isDownloading() const { return m_isDownloading; }
    bool isDeleting() const { return m_isDeleting; }
    IconTap* heart() const { return m_heart; }
    // The download or delete control; nothing when the slot is empty.
    IconTap* actionControl() const { return m_action; }
    // The cover shown: the placeholder asset or the network image's address.
    QString shownCover() const;

    // The actions, as their controls run them.
    QCoro::Task<> tapHeart();
    QCoro::Task<> tapDownload();
    QCoro::Task<> tapCard();
    QCoro::Task<> tapDelete();

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BookOpening opening() const;
    // Sets a busy flag until the returned guard goes (the card may be gone by then).
    auto holdFlag(bool SearchSuggestionsBooks::*flag);
    QCoro::Task<> markFavourite();
    void refresh();

    Fields m_fields;
    std::function<void()> m_onTap;
    bool m_isOpening = false;
    bool m_isHeartBusy = false;
    bool m_isDownloading = false;
    bool m_isDeleting = false;
    QStackedWidget* m_pages; // the card, or the large spinner while a shelf card opens
    BookTile* m_tile;
    QStackedWidget* m_heartSlot;
    IconTap* m_heart;
    QStackedWidget* m_actionSlot = nullptr;
    IconTap* m_action = nullptr;
};
