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

Q_SIGNALS:
    // Once, after the frame's first paint has been finished: work that the first screen does not
    // need waits for it.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Providers* m_providers;
    ThemeApp* m_themeApp;
    bool m_painted = false;
};
