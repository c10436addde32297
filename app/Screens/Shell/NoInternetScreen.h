#pragma once

#include "Components/ThemedPage.h"

#include <functional>

class CustomButton;

// The compact offline page of the Home and Favourites tabs: "Connecting..." and "Nope just
// kidding!" over the no-connection picture, and "Go to Bookshelf", which runs its action.
class NoInternetScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit NoInternetScreen(std::function<void()> goToBookshelf, QWidget* parent = nullptr);
    CustomButton* bookshelfButton() const { return m_button; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QWidget* m_topGap;
    QWidget* m_middleGap;
    QList<QWidget*> m_texts;
    CustomButton* m_button;
};
