#pragma once

#include "Components/SizedWidget.h"

class QLabel;
class ScaledPicture;

// The welcome panel at the left of the splash and of the desktop sign-in screens: a picture 76 %
// of the window's width wide (the welcome picture, or the one for an unknown e-mail address) with
// "Welcome to" and the product name over it. Both texts are English in both languages.
class WelcomeWidgetDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit WelcomeWidgetDesktop(bool welcomePicture = true, QWidget* parent = nullptr);

    QString pictureAsset() const;
    QLabel* welcomeLabel() const { return m_welcome; }
    QLabel* productLabel() const { return m_product; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTexts();

    bool m_welcomePicture;
    ScaledPicture* m_picture;
    QLabel* m_welcome;
    QLabel* m_product;
};
