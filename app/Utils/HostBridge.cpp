#include "HostBridge.h"

#include "BuildConfig.h"

#include <dlfcn.h>

namespace {
void* hostSymbol(const char* name) {
    // The executable exports its symbols; RTLD_DEFAULT finds them from inside the library.
    return dlsym(RTLD_DEFAULT, name);
}
} // namespace

const TdlWindowFrameApi* HostBridge::windowFrame() {
    return static_cast<const TdlWindowFrameApi*>(hostSymbol(TDL_WINDOW_FRAME_API_SYMBOL));
}

const TdlVersionInfo* HostBridge::versionInfo() {
    return static_cast<const TdlVersionInfo*>(hostSymbol(TDL_VERSION_INFO_SYMBOL));
}

QString HostBridge::productVersion() {
    const TdlVersionInfo* info = versionInfo();
    return QString::fromUtf8(info && info->productVersion ? info->productVersion
                                                          : BuildConfig::productVersion);
}

QString HostBridge::companyName() {
    const TdlVersionInfo* info = versionInfo();
    return QString::fromUtf8(info && info->companyName ? info->companyName : BuildConfig::companyName);
}

QString HostBridge::productName() {
    const TdlVersionInfo* info = versionInfo();
    return QString::fromUtf8(info && info->productName ? info->productName : BuildConfig::productName);
}
