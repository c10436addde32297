#pragma once

#include "ThemedPage.h"

class AppLogo;
class CustomGradientContainer;
class IconTap;
class QLabel;
class QScrollArea;

// The body that the about and terms pages share: a row with the back arrow and the logo, and a
// gradient panel holding the scrollable text (orange scroll thumb). Sizes follow the window;
// compact pages use the compact sizes. The text follows the theme.
class InfoBody : public ThemedPage {
    Q_OBJECT
public:
    InfoBody(bool compact, qreal logoWidthFraction, QWidget* parent = nullptr);

    bool isCompact() const { return m_compact; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* textLabel() const { return m_text; }
    IconTap* backButton() const { return m_back; }

protected:
    // The rich text for the current language and theme; called on every theme change and resize.
    virtual QString buildText() const { return {}; }
    void themeChanged() override;
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    // Text sizes in pixels for the heading and the paragraphs.
    qreal headingSize(qreal desktopFraction, qreal compactFraction) const;
    QColor textColor() const;

private:
    void refresh();

    bool m_compact;
    qreal m_logoWidthFraction;
    IconTap* m_back;
    AppLogo* m_logo;
    QScrollArea* m_scroll;
    QLabel* m_text;
};
