#pragma once

#include "Components/SizedWidget.h"

class CustomButton;
class FittedPicture;
class QLabel;

// The compact empty bookshelf: the title, the bookshelf picture and a message; online also
// "Download now", which opens the "view all" list over the whole window.
class EmptyBookShelfWidget : public SizedWidget {
    Q_OBJECT
public:
    explicit EmptyBookShelfWidget(bool isOffline, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    CustomButton* downloadButton() const { return m_button; }
    FittedPicture* picture() const { return m_picture; }

protected:
    void windowResized() override;

private:
    bool m_isOffline;
    QLabel* m_title;
    FittedPicture* m_picture;
    QLabel* m_message;
    CustomButton* m_button = nullptr;
};
