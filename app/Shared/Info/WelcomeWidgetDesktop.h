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
    // Whether the texts are drawn from the start, or only once `showTexts` is called: the first
    // screen of a run draws its first frame before any font is loaded.
    enum class Texts { Shown, Held };

    explicit WelcomeWidgetDesktop(bool welcomePicture = true, QWidget* parent = nullptr,
                                  Texts texts = Texts::Shown);

    QString pictureAsset() const;
    bool textsShown() const { return m_textsShown; }
    void showTexts();
    QLabel* welcomeLabel() const { return m_welcome; }
    QLabel* productLabel() const { return m_product; }

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTexts();

    bool m_welcomePicture;
    bool m_textsShown;
    ScaledPicture* m_picture;
    QLabel* m_welcome;
    QLabel* m_product;
};
