#pragma once

#include "Components/SizedWidget.h"

#include <functional>

class QLabel;
class TapArea;

// The compact book page's action row: "Add to List" under a grey plus, and, when the page offers
// it, a heart over "Favorite", orange when the book is a favourite and grey otherwise.
class CustomRowBookPage : public SizedWidget {
    Q_OBJECT
public:
    CustomRowBookPage(std::function<void()> onAddToList, std::function<void()> onFavourite, bool isFavourite,
                      bool showFavourite, QWidget* parent = nullptr);

    bool isFavourite() const { return m_isFavourite; }
    void setFavourite(bool favourite);
    bool favouriteShown() const;
    void tapAddToList();
    // Runs the favourite action without waiting for it, then redraws the heart.
    void tapFavourite();

protected:
    void windowResized() override;
    bool event(QEvent* event) override;

private:
    void rebuild();

    std::function<void()> m_onAddToList;
    std::function<void()> m_onFavourite;
    bool m_isFavourite;
    bool m_showFavourite;
    TapArea* m_add;
    QLabel* m_addIcon;
    QLabel* m_addText;
    TapArea* m_favourite;
    QLabel* m_heart;
    QLabel* m_favouriteText;
};
