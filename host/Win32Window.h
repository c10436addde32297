#pragma once

#include "platform/Platform.h"

#include <string>

namespace host {

// A general top-level window: registers the window class once per process, creates a hidden
// window scaled for the DPI of the monitor it starts on, follows the user's app mode in its
// title bar, keeps one content child filling its client area and turns window messages into
// calls of its virtual operations.
class Win32Window {
public:
    explicit Win32Window(Platform& platform);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size are logical pixels (96 DPI). True when the window was made and
    // AfterCreate succeeded.
    bool Open(const std::u16string& title, Point origin, Size size);
    // Shows the window; true when it was visible before.
    bool Reveal();
    void Teardown();
    void SetQuitWhenDestroyed(bool quitWhenDestroyed) { quitWhenDestroyed_ = quitWhenDestroyed; }
    Rect ClientRect();
    void AttachContent(WindowHandle content);
    WindowHandle handle() const { return window_; }

    static LResult StaticWindowProc(Platform& platform, WindowHandle window, uint32_t message, WParam wParam,
                                    LParam lParam);
    static void ApplyTitleBarTheme(Platform& platform, WindowHandle window);
    static int ActiveWindowCount();
    static bool IsClassRegistered();

    static constexpr int kIconResource = 101;

protected:
    virtual LResult HandleMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
    virtual bool AfterCreate() { return true; }
    virtual void BeforeDestroy() {}
    Platform& platform() { return platform_; }

private:
    Platform& platform_;
    bool quitWhenDestroyed_ = false;
    WindowHandle window_ = nullptr;
    WindowHandle content_ = nullptr;
};

} // namespace host
