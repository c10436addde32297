#pragma once

#include "platform/Platform.h"

namespace host {

// The engine's view: the window its frames are drawn into.
class EngineView {
public:
    virtual ~EngineView() = default;
    virtual WindowHandle NativeWindow() = 0;
};

} // namespace host
