#pragma once

#include "SizedWidget.h"

#include <QPointer>

class DarkThemeProvider;

// A screen painted in the theme's primary colour that follows the light/dark switch: it listens to
// DarkThemeProvider and calls themeChanged() on every notification.
class ThemedPage : public SizedWidget {
    Q_OBJECT
public:
    explicit ThemedPage(QWidget* parent = nullptr);

    bool isDark() const;
    QColor primaryColor() const;

protected:
    virtual void themeChanged() {}
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void attach();

    QPointer<DarkThemeProvider> m_theme;
};
