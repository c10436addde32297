#pragma once

#include <QLabel>
#include <QPointer>

class DarkThemeProvider;

// The picture beside the theme switch: the moon while the dark theme is on, the sun otherwise.
class ThemeIcon : public QLabel {
    Q_OBJECT
public:
    explicit ThemeIcon(QWidget* parent = nullptr);

    void setIconWidth(int width);
    // "assets/icons/moon_icon.png" or "assets/icons/sun_icon.png".
    QString assetPath() const;

protected:
    bool event(QEvent* event) override;

private:
    void attach();
    void sync();

    int m_width = 24;
    QPointer<DarkThemeProvider> m_theme;
};
