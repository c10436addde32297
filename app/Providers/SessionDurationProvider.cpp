#include "SessionDurationProvider.h"

#include "Providers.h"

SessionDurationProvider::SessionDurationProvider(Providers* providers) : QObject(providers) {}
