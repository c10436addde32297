#pragma once

#include "engine/Engine.h"
#include "engine/EngineView.h"
#include "platform/Platform.h"

#include <optional>

namespace host {

// Owns an engine and its view; destroying it stops the engine and the application in it.
class EngineViewController {
public:
    virtual ~EngineViewController() = default;
    virtual Engine* engine() = 0;
    virtual EngineView* view() = 0;
    // Makes a frame pending even when nothing changed.
    virtual void ForceRedraw() = 0;
    // Offers a message of the top-level window; a result when the engine answered it.
    virtual std::optional<LResult> HandleTopLevelWindowProc(WindowHandle window, uint32_t message,
                                                            WParam wParam, LParam lParam) = 0;
};

} // namespace host
