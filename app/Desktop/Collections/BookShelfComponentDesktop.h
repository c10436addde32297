#pragma once

#include "Components/SizedWidget.h"

#include <QPixmap>

class CustomButtonDesktop;
class QLabel;

// The empty bookshelf: the bookshelf picture behind a title and a message. Online it offers
// "Download now", which opens the recommendations page in the tab; offline it asks the reader to
// connect and download.
class BookShelfComponentDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit BookShelfComponentDesktop(bool isOffline, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    CustomButtonDesktop* downloadButton() const { return m_button; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void retranslate();

    bool m_isOffline;
    QPixmap m_picture;
    QLabel* m_title;
    QLabel* m_message;
    CustomButtonDesktop* m_button = nullptr;
    QWidget* m_column;
};
