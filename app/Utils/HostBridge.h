#pragma once

#include "TdlAbi.h"

#include <QString>

// What the application reads from the host executable it runs in: the window-frame function
// table and the version block. Both are absent when the library runs without the host (tests).
class HostBridge {
public:
    static const TdlWindowFrameApi* windowFrame();
    static const TdlVersionInfo* versionInfo();
    // The product version ("3.1.40+101"), from the version block or else the build's own.
    static QString productVersion();
    static QString companyName();
    static QString productName();
};
