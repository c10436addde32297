#include "LoginProvider.h"

#include "Providers.h"

LoginProvider::LoginProvider(Providers* providers) : QObject(providers) {}
