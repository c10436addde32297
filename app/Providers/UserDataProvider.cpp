#include "UserDataProvider.h"

#include "Providers.h"

UserDataProvider::UserDataProvider(Providers* providers) : QObject(providers) {}
