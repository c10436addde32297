#pragma once

#include "Components/SizedWidget.h"

class IconTap;
class ThemeIcon;
class ThemeSwitch;

// The bar of the book page and the review pages: a back arrow in the accent colour that pops the
// navigator holding the page, and at the right the theme picture and switch.
class BookPageHeader : public SizedWidget {
    Q_OBJECT
public:
    explicit BookPageHeader(QWidget* parent = nullptr);

    IconTap* backButton() const { return m_back; }
    ThemeSwitch* themeSwitch() const { return m_switch; }

Q_SIGNALS:
    // Before the page is popped (the summary screen stops reading aloud).
    void backPressed();

protected:
    void windowResized() override;

private:
    IconTap* m_back;
    ThemeIcon* m_themeIcon;
    ThemeSwitch* m_switch;
};
