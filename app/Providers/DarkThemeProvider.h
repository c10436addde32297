#pragma once

#include <QObject>

class Providers;

class DarkThemeProvider : public QObject {
    Q_OBJECT
public:
    explicit DarkThemeProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
