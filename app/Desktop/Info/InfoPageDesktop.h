#pragma once

#include "Components/ThemedPage.h"

class AppBarDesktop;
class InfoBody;

// The frame of the desktop about and terms pages: the theme's primary colour with the picture
// "assets/images/profileDesktop.png" (70 % of the window's width) at the top left, the page header
// titled "Profile" and the page body below it.
class InfoPageDesktop : public ThemedPage {
    Q_OBJECT
public:
    InfoPageDesktop(InfoBody* body, QWidget* parent = nullptr);

    AppBarDesktop* appBar() const { return m_appBar; }
    InfoBody* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    AppBarDesktop* m_appBar;
    InfoBody* m_body;
};
