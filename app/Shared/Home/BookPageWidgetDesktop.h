#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <functional>

class CustomNetworkImage;
class ElidedLabel;
class IconTap;
class QLabel;
class QStackedWidget;
class QWidget;

// The small card of one catalogue item in the desktop grids: cover, title, a star (no number: a
// grid does not load the item's ratings), a favourite heart and a read button, and the author. The list
// around it gives it its tap action (opening the book page); display-only cards show cover, title and author
// only. A card whose item id is not a whole number has its controls turned off.
class BookPageWidgetDesktop : public SizedWidget {
    Q_OBJECT
public:
    struct Fields {
        QString bookImage;
        QString bookName; // may hold HTML
        QString authorName;
        QString bookId;
        QString pdfLink;
        bool displayOnly = false;
        QString publicationType;
        // What the list knows besides; a book stored from the card keeps them.
        QString bookSize;
        QString bookSubjects;
        QString descriptions;
        QString totalPages;
    };

    explicit BookPageWidgetDesktop(Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // Works the heart's colour out afresh from the favourites list.
    void refresh();
    bool actionsEnabled() const { return m_actionsEnabled; }
    bool isReading() const { return m_reading; }

    void tapHeart();
    void tapRead();

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showReading(bool reading);

    Fields m_fields;
    std::function<void()> m_onTap;
    bool m_actionsEnabled;
    bool m_reading = false;
    bool m_heartBusy = false;
    CustomNetworkImage* m_cover;
    ElidedLabel* m_title;
    QWidget* m_ratingRow;
    QLabel* m_star;
    IconTap* m_heart;
    QStackedWidget* m_read;
    IconTap* m_download;
    QLabel* m_author;
};
