#pragma once

#include "Components/SizedWidget.h"

#include <QList>
#include <QStringList>

class QHBoxLayout;
class RangeButton;

// The row of the five date-range buttons that both statistics screens show. Its labels follow the
// language of the operating system (L10n::getCurrentLocale), not the application's localisation:
// French labels when it is "fr". A tap selects a button and hands its label to tapped().
class RangeButtonRow : public SizedWidget {
    Q_OBJECT
public:
    RangeButtonRow(bool desktopSizing, QWidget* parent = nullptr);

    // "Day" … "Year", or "Jour" … "Année" on a French system.
    static QStringList filterList();

    QStringList labels() const { return m_labels; }
    int selectedIndex() const { return m_selected; }
    // Taps a button as the user would.
    void tap(int index);
    QWidget* button(int index) const;

protected:
    // A tap on a button; returns whether it becomes the selected one.
    virtual bool tapped(int index, const QString& label) = 0;
    void select(int index);
    void windowResized() override;

private:
    bool m_desktop;
    QStringList m_labels;
    int m_selected = 0;
    QList<RangeButton*> m_buttons;
};
