/*
 * Exposes what the host executable provides, found through the ABI lookup functions, and turns its
 * version strings into QStrings. Each string falls back to the build's own constant when the
 * version block, or that one field of it, is null.
 */
#include "HostBridge.h"

#include "BuildConfig.h"

#include "TdlAbiLookup.h"

const TdlWindowFrameApi* HostBridge::windowFrame() {
    return tdlFindWindowFrameApi();
}

const TdlVersionInfo* HostBridge::versionInfo() {
    return tdlFindVersionInfo();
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
