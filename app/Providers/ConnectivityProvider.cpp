#include "ConnectivityProvider.h"

#include "Providers.h"

ConnectivityProvider::ConnectivityProvider(Providers* providers) : QObject(providers) {}
