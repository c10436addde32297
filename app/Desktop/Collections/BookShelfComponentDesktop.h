#pragma once

#include "Components/SizedWidget.h"

class CustomButtonDesktop;
class FittedPicture;
class QLabel;
class QSpacerItem;

// The empty bookshelf: the bookshelf picture, a card, with a title and a message inside it. Online
// it offers "Download now", which opens the recommendations page in the tab; offline it asks the
// reader to connect and download.
class BookShelfComponentDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit BookShelfComponentDesktop(bool isOffline, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    CustomButtonDesktop* downloadButton() const { return m_button; }
    // Where the card is drawn, in the panel's coordinates.
    QRect cardRect() const;

protected:
    void windowResized() override;
    bool event(QEvent* event) override;

private:
    void retranslate();

    bool m_isOffline;
    FittedPicture* m_picture;
    QLabel* m_title;
    QLabel* m_message;
    QSpacerItem* m_gap; // under the title: 2 % of the window height
    CustomButtonDesktop* m_button = nullptr;
    QWidget* m_column;
};
