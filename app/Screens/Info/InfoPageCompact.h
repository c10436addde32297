#pragma once

#include "Components/ThemedPage.h"

class CustomAppBar;
class InfoBody;

// The frame of the compact about and terms pages: the compact top bar titled "Profile" /
// "Profil" with its log-out button, on the theme's primary colour, and the page body.
class InfoPageCompact : public ThemedPage {
    Q_OBJECT
public:
    InfoPageCompact(InfoBody* body, QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return m_appBar; }
    InfoBody* body() const { return m_body; }

private:
    CustomAppBar* m_appBar;
    InfoBody* m_body;
};
