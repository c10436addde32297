// Finds the host executable's exports from inside the process (the application library uses
// it). Both return null in a process whose executable has none, such as a test program.
#pragma once

#include "TdlAbi.h"

#include <dlfcn.h>

inline const TdlVersionInfo* tdlFindVersionInfo() {
    const auto* info = static_cast<const TdlVersionInfo*>(dlsym(RTLD_DEFAULT, TDL_VERSION_INFO_SYMBOL));
    return info && info->structSize >= sizeof(TdlVersionInfo) ? info : nullptr;
}

inline const TdlWindowFrameApi* tdlFindWindowFrameApi() {
    const auto* api = static_cast<const TdlWindowFrameApi*>(dlsym(RTLD_DEFAULT, TDL_WINDOW_FRAME_API_SYMBOL));
    return api && api->structSize >= sizeof(TdlWindowFrameApi) ? api : nullptr;
}
