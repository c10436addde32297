#pragma once

#include "engine/PluginRegistrar.h"
#include "platform/Platform.h"

#include <optional>
#include <utility>
#include <vector>

namespace host {

// The window-frame component: recognises the main window by its class name when the platform
// creates it, centres it on the monitor under the pointer, reports it ready once it has been
// shown, and serves the application's requests (minimum size, title, maximise) through the
// function table the executable exports.
class WindowFrame {
public:
    static constexpr char16_t kMainWindowClassName[] = u"TamselDigitalLibraryWindow";

    static WindowFrame& instance();

    // Installs the creation hook on the platform; forgets any earlier main window.
    void Install(Platform& platform);
    void RegisterWithRegistrar(PluginRegistrar* registrar);

    // Runs callback(context) once the main window is ready: at once when it already is.
    void OnWindowReady(void (*callback)(void*), void* context);
    // Logical pixels; scaled by the DPI of the window's monitor.
    void SetMinimumSize(int width, int height);
    void SetTitle(const char16_t* title);
    void Maximize();

    WindowHandle mainWindow() const { return window_; }
    bool isReady() const { return ready_; }
    bool isRegistered() const { return registered_; }

private:
    void TakeOver(WindowHandle window);
    std::optional<LResult> OnMessage(WindowHandle window, uint32_t message, WParam wParam);

    Platform* platform_ = nullptr;
    WindowHandle window_ = nullptr;
    bool ready_ = false;
    bool readyPosted_ = false;
    bool registered_ = false;
    std::vector<std::pair<void (*)(void*), void*>> readyCallbacks_;
};

} // namespace host
