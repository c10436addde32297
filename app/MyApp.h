#pragma once

#include <QWidget>

class Providers;
class ThemeApp;

// The root of the screen tree: provides the frame's state holders to every screen below it.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    Providers* providers() const { return m_providers; }
    ThemeApp* themeApp() const { return m_themeApp; }

private:
    Providers* m_providers;
    ThemeApp* m_themeApp;
};
