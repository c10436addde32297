#pragma once

#include "SizedWidget.h"

#include <QString>

class CustomNetworkImage;
class ElidedLabel;
class QHBoxLayout;
class QLabel;

// A book's tile on the shelves: the cover on the left; on the right the title, the rating row (a
// star, with no number: a shelf does not load ratings; then the tile's own controls), the description,
// and the author in the accent colour with the size in MB. The compact look has a bordered cover and
// fixed text sizes, except on the compact catalogue card.
class BookTile : public SizedWidget {
    Q_OBJECT
public:
    struct Content {
        QString cover;
        QString title;       // as shown
        QString description; // as shown
        QString author;
        QString size; // in MB, without the unit
        bool compact = false;
        int descriptionLines = 8;
        // The compact catalogue card: its title and description sized from the window's width, the
        // description down to the tile's foot; the cover bare in a list and in a rounded grey
        // frame on the shelf.
        enum class Card { None, List, Shelf };
        Card card = Card::None;
    };

    explicit BookTile(const Content& content, QWidget* parent = nullptr);

    // The right end of the rating row, where a tile puts its heart and delete or download controls.
    QHBoxLayout* controls() const { return m_controls; }

protected:
    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitDescription();

    bool m_compact;
    Content::Card m_card;
    CustomNetworkImage* m_cover;
    ElidedLabel* m_title;
    QLabel* m_star;
    QHBoxLayout* m_controls;
    ElidedLabel* m_description;
    ElidedLabel* m_author;
    QLabel* m_size;
};
