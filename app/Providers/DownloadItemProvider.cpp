#include "DownloadItemProvider.h"

#include "Providers.h"

DownloadItemProvider::DownloadItemProvider(Providers* providers) : QObject(providers) {}
