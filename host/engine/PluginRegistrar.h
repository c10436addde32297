#pragma once

#include "platform/Platform.h"

#include <string>

namespace host {

// What the engine hands a plug-in when it registers: its registration name and the engine's
// view, through which it reaches the window.
class PluginRegistrar {
public:
    PluginRegistrar(std::string name, WindowHandle view) : name_(std::move(name)), view_(view) {}
    const std::string& name() const { return name_; }
    WindowHandle view() const { return view_; }

private:
    std::string name_;
    WindowHandle view_;
};

} // namespace host
