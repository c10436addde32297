#pragma once

#include "Utils/CustomSharedPreference.h"

#include <QCoroTask>
#include <QObject>

class Providers;

// The light/dark switch of the whole application, persisted as "themeValue".
class DarkThemeProvider : public QObject {
    Q_OBJECT
public:
    explicit DarkThemeProvider(Providers* providers);

    bool darkTheme() const { return m_darkTheme; }
    // Sets the flag, starts storing it (not awaited) and notifies, even when unchanged.
    void setDarkTheme(bool value);
    // Reads the stored flag (false when none), keeps it and notifies.
    QCoro::Task<> getThemeValue();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    CustomSharedPreference m_preference;
    bool m_darkTheme = false;
};
