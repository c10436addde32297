#pragma once

#include "Components/SizedWidget.h"

#include <QPixmap>

class CustomButtonDesktop;
class QLabel;

// The empty Favorites tab: the favourites picture behind three lines of text and the "View
// Recommendations" button, which opens the recommendations page inside the tab.
class FavouriteComponentDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit FavouriteComponentDesktop(QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    CustomButtonDesktop* button() const { return m_button; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_picture;
    QWidget* m_column;
    QLabel* m_text;
    CustomButtonDesktop* m_button;
};
