#pragma once

#include "engine/PluginRegistrar.h"

#include <functional>
#include <string>

namespace host {

// A running engine, as the host uses it.
class Engine {
public:
    virtual ~Engine() = default;
    // The registrar for a plug-in's registration name; the engine keeps it for its lifetime.
    virtual PluginRegistrar* GetRegistrarForPlugin(const std::string& name) = 0;
    // Runs the callback once, after the engine's next frame has been drawn.
    virtual void SetNextFrameCallback(std::function<void()> callback) = 0;
    virtual void ReloadSystemFonts() = 0;
};

} // namespace host
