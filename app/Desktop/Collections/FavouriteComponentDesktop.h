#pragma once

#include "Components/SizedWidget.h"

class CustomButtonDesktop;
class FittedPicture;
class QLabel;

// The empty Favorites tab: the favourites picture, a card, with three lines of text and the "View
// Recommendations" button inside it; the button opens the recommendations page inside the tab.
class FavouriteComponentDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit FavouriteComponentDesktop(QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    CustomButtonDesktop* button() const { return m_button; }
    // Where the card is drawn, in the panel's coordinates.
    QRect cardRect() const;

protected:
    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FittedPicture* m_picture;
    QWidget* m_column;
    QLabel* m_text;
    CustomButtonDesktop* m_button;
};
