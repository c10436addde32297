#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <functional>
#include <optional>

class CustomNetworkImage;
class ElidedLabel;
class QHBoxLayout;
class IconTap;
class QLabel;
class QStackedWidget;

// The desktop card of one catalogue item in its search layout: the cover on the left; the title,
// the rating row with the heart (adds the item to the favourites) and the download control (opens
// the item in the reader), the description, and the author with the file size on the right. The
// list around the card gives it its tap action. A card whose item id is not a whole number has
// its controls turned off.
class SearchViewBookDesktop : public SizedWidget {
    Q_OBJECT
public:
    struct Fields {
        QString thumbnail;
        QString bookTitle; // may hold HTML
        QString authorName;
        QString bookSize; // "0.1"
        std::optional<QString> link;
        QString totalPages;
        bool isFavourite = false;
        QString bookId;
        QString bookSubjects;
        QString publicationType;
        QString sampleLink;
        QString descriptions; // may hold HTML
    };

    explicit SearchViewBookDesktop(Fields fields, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // The heart's colour follows the favourites list.
    void setFavourite(bool favourite);
    bool actionsEnabled() const { return m_actionsEnabled; }
    bool isDownloading() const { return m_isDownloading; }

    // The actions, as their controls run them.
    void tapHeart();
    void tapDownload();

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showDownloading(bool downloading);
    QColor heartColour() const;

    Fields m_fields;
    std::function<void()> m_onTap;
    bool m_actionsEnabled;
    bool m_isDownloading = false;
    bool m_heartBusy = false;
    CustomNetworkImage* m_cover;
    ElidedLabel* m_title;
    QLabel* m_star;
    IconTap* m_heart;
    QStackedWidget* m_action;
    IconTap* m_download;
    ElidedLabel* m_description;
    ElidedLabel* m_author;
    QLabel* m_size;
    QHBoxLayout* m_footer = nullptr;
};
