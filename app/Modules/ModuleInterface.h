#pragma once

// Every module answers the version of the interface header it was built with; the application
// takes entries only from a module whose version is the one it was built with itself
// (Utils/ModuleLibrary), so that a module of another build is never called. Each interface header
// keeps its version, raised with every change of the header.
inline constexpr const char* kModuleInterfaceVersion = "tdl_module_interface_version";
using ModuleInterfaceVersion = int (*)();

// A module's answer: one per module, beside its entry.
#define TDL_MODULE_INTERFACE_VERSION(version)                                                                \
    extern "C" __attribute__((visibility("default"))) int tdl_module_interface_version() {                   \
        return (version);                                                                                    \
    }
