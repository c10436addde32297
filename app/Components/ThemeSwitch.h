#pragma once

#include <QAbstractButton>
#include <QPointer>

class DarkThemeProvider;

// The light/dark switch of the top bars: its position is the dark flag of DarkThemeProvider;
// flipping it sets the flag for the whole application (stored for the next start). Accent
// thumb on a light track, on a blue background with rounded corners, drawn at a given scale of
// its natural size.
class ThemeSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ThemeSwitch(qreal scale, QWidget* parent = nullptr);

    void setScale(qreal scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool event(QEvent* event) override;

private:
    void attach();
    void sync();

    qreal m_scale;
    QPointer<DarkThemeProvider> m_theme;
};
