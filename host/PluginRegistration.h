#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace host {

// One plug-in: its registration name and the function that registers it with the engine.
struct PluginEntry {
    const char* name;
    void (*registerWithRegistrar)(PluginRegistrar* registrar);
};

// The plug-ins of the host, in the order in which they are registered.
const std::vector<PluginEntry>& HostPlugins();

// Registers every plug-in with the engine, each through the registrar for its name.
void RegisterPluginsWithEngine(Engine& engine);

} // namespace host
