#pragma once

#include "Components/SizedWidget.h"

class CustomButton;
class FittedPicture;
class QLabel;

// The compact favourites without any favourite: a message, the favourites picture and
// "View Top Picks", which opens the top picks list over the whole window.
class FavoriteWidgetForEmptyScreen : public SizedWidget {
    Q_OBJECT
public:
    explicit FavoriteWidgetForEmptyScreen(QWidget* parent = nullptr);

    QLabel* messageLabel() const { return m_message; }
    CustomButton* topPicksButton() const { return m_button; }
    FittedPicture* picture() const { return m_picture; }

protected:
    void windowResized() override;

private:
    QLabel* m_message;
    FittedPicture* m_picture;
    CustomButton* m_button;
};
