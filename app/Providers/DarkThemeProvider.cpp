#include "DarkThemeProvider.h"

#include "Providers.h"

DarkThemeProvider::DarkThemeProvider(Providers* providers) : QObject(providers) {}
