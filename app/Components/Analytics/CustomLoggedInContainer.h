#pragma once

#include "Components/SizedWidget.h"

class QLabel;

// The column heads of the statistics' user lists: "E-mail" at the left and "User ID" at the right,
// on a white bar with rounded top corners.
class CustomLoggedInContainer : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomLoggedInContainer(bool desktopSizing, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    bool m_desktop;
    QLabel* m_email;
    QLabel* m_userId;
};
