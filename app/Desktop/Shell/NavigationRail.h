#pragma once

#include "Components/SizedWidget.h"

#include <QList>

class QLabel;
class TapArea;

// The main shell's side rail: the book logo and the four tabs (Home, Bookshelf, Favorites,
// Profile) with their labels always shown; the selected tab in the accent colour, the others in
// the light accent; no indicator, ripple, hover or highlight. Dark: 0xFF312D2B, light: white.
class NavigationRail : public SizedWidget {
    Q_OBJECT
public:
    explicit NavigationRail(QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    void setDark(bool dark);
    QColor backgroundColor() const;
    TapArea* tab(int index) const { return m_tabs.value(index); }
    static QStringList labels();

Q_SIGNALS:
    void destinationSelected(int index);

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    int m_selected = 0;
    bool m_dark = false;
    QWidget* m_topGap;
    QLabel* m_logo;
    QList<TapArea*> m_tabs;
    QList<QLabel*> m_icons;
    QList<QLabel*> m_texts;
};
