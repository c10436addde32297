#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

// One row of the desktop profile: an icon and a label. The pointer over either sets the row's hover
// flag (through onHover) and shows the click cursor; a click on the label, and on the icon when the
// row allows it, runs the action. A hovered row draws both in the accent colour.
class ProfileRowDesktop : public QWidget {
    Q_OBJECT
public:
    ProfileRowDesktop(QPixmap icon, QString label, bool iconTaps, std::function<void(bool)> onHover,
                      std::function<void()> onTap, QWidget* parent = nullptr);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }
    // Colours and sizes: the hover flag decides the accent colour, else the theme's.
    void restyle(bool hovered, bool dark, int textSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_source;
    QLabel* m_icon;
    QLabel* m_text;
    bool m_iconTaps;
    std::function<void(bool)> m_onHover;
    std::function<void()> m_onTap;
};
