#pragma once

#include "SizedWidget.h"

#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;

// A row of filter buttons (Book, Article, All ...): the chosen one filled in the accent colour
// with light text, the others outlined in grey. A tap chooses a button and hands its label on;
// after its first frame the row chooses its third button. The rows of the tabs set their labels,
// texts and sizes.
class FilterButtonRow : public SizedWidget {
    Q_OBJECT
public:
    struct Look {
        int minWidth = 100;
        int maxWidth = 120;
        qreal heightOfWindow = 0.045;     // the band's height, a fraction of the window's height
        qreal gapOfWindowWidth = 0.015;   // the gap after each button
        qreal fontOfWindowHeight = 0.018; // text size
        bool fontFromWidth = false;       // text size as a fraction of the width instead
        bool murecho = false;             // the buttons' font (Murecho) instead of Outfit
        bool resetOnResize = false;       // choose the third button again when the window changes
        int maxHeight = 0;                // 0: none
        qreal widthOfWindow = 0;          // > 0: every button this fraction of the window's width
        qreal trailingOfWindowWidth = 0;  // > 0: this fraction of the window's width after the row
        bool elide = false;               // a text too long for its button ends in an ellipsis
    };

    FilterButtonRow(Look look, std::function<void(const QString& label)> onChosen, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    QStringList labels() const { return m_labels; }
    QPushButton* button(int index) const;
    // Chooses a button as a tap does.
    void choose(int index);

protected:
    // The labels, read each time the row is drawn (they may follow the system's language).
    virtual QStringList currentLabels() const = 0;
    // The text a button shows for its label.
    virtual QString textOf(const QString& label) const { return label; }
    // A button with a light bulb and a purple fill when chosen (the summaries).
    virtual bool isSpecial(const QString&) const { return false; }

    void windowResized() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void rebuild();
    void sizeGaps();
    void restyle();
    // Sizes a button to its full text within its bounds and cuts the text to the width inside
    // its border and padding.
    void fitText(QPushButton* button, const QString& text, int minWidth, int maxWidth) const;

    Look m_look;
    std::function<void(const QString&)> m_onChosen;
    QStringList m_labels;
    QList<QPushButton*> m_buttons;
    QList<QSpacerItem*> m_gaps; // after each button, then after the row
    QHBoxLayout* m_layout;
    int m_selected = 2;
    bool m_shownOnce = false;
};
