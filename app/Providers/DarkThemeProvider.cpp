#include "DarkThemeProvider.h"

#include "Providers.h"

DarkThemeProvider::DarkThemeProvider(Providers* providers) : QObject(providers) {}

void DarkThemeProvider::setDarkTheme(bool value) {
    m_darkTheme = value;
    // A failed write is not reported: the flag in memory stays as set.
    m_preference.setDarkTheme(value);
    Q_EMIT notified();
}

QCoro::Task<> DarkThemeProvider::getThemeValue() {
    const std::optional<bool> stored = co_await m_preference.getTheme();
    m_darkTheme = stored.value_or(false);
    Q_EMIT notified();
}
