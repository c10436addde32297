#pragma once

#include "Components/ThemedPage.h"

class CustomButtonDesktop;
class QLabel;

// The page of the Home, Favorites and Profile tabs while offline: the heading "Connecting..." (in
// the interface language), a message and the "Try now" button over the no-connection picture.
// It does not watch the connection itself: the main shell replaces it when it comes back.
class NoInternetScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit NoInternetScreenDesktop(QWidget* parent = nullptr);

    QLabel* headingLabel() const { return m_heading; }
    QLabel* messageLabel() const { return m_message; }
    CustomButtonDesktop* tryNowButton() const { return m_tryNow; }
    static QString message();

protected:
    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    QLabel* m_picture;
    QWidget* m_column;
    QWidget* m_gap;
    QLabel* m_heading;
    QLabel* m_message;
    CustomButtonDesktop* m_tryNow;
};
