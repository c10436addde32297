/*
 * Wraps one top-level window over the Platform interface. Open registers the shared window class
 * on first use, creates the window scaled to the monitor's DPI and then calls the AfterCreate
 * hook. The static window procedure binds the native window to its object during NcCreate and
 * forwards every later message to HandleMessage. A process-wide count of live objects decides when
 * Teardown unregisters the class, and Teardown runs BeforeDestroy before destroying the window.
 */
#include "Win32Window.h"

#include "WindowFrame.h"

namespace host {

namespace {

// Counts objects that are constructed and not yet destroyed, whether or not each has a window.
int activeWindowCount = 0;

// Whether the window class is registered; one for the process, never freed.
class WindowClassRegistry {
public:
    static WindowClassRegistry& instance() {
        static auto* registry = new WindowClassRegistry;
        return *registry;
    }
    bool registered = false;
};

} // namespace

Win32Window::Win32Window(Platform& platform) : platform_(platform) {
    ++activeWindowCount;
}

Win32Window::~Win32Window() {
    // The count drops before Teardown, so destroying the last object also unregisters the class.
    --activeWindowCount;
    Teardown();
}

int Win32Window::ActiveWindowCount() {
    return activeWindowCount;
}

bool Win32Window::IsClassRegistered() {
    return WindowClassRegistry::instance().registered;
}

bool Win32Window::Open(const std::u16string& title, Point origin, Size size) {
    // Reopening first tears down any earlier window, which also runs BeforeDestroy.
    Teardown();

    auto& registry = WindowClassRegistry::instance();
    if (!registry.registered) {
        // A class that fails to register makes the creation below fail.
        platform_.RegisterWindowClass(
            {WindowFrame::kMainWindowClassName, &Win32Window::StaticWindowProc, kIconResource});
        registry.registered = true;
    }

    // Scales logical pixels by the DPI over 96: at 144 DPI, a 1280 × 720 window at (10, 10)
    // becomes 1920 × 1080 at (15, 15).
    const double scale = platform_.MonitorDpiAt(origin) / 96.0;
    const auto scaled = [scale](int32_t value) { return static_cast<int32_t>(value * scale); };
    // The object passes itself as creation data; window_ is set from it during NcCreate, before
    // this call returns.
    const WindowHandle window = platform_.CreateTopLevelWindow(
        WindowFrame::kMainWindowClassName, title, {scaled(origin.x), scaled(origin.y)},
        {scaled(size.width), scaled(size.height)}, this);
    if (!window)
        return false;

    ApplyTitleBarTheme(platform_, window);
    return AfterCreate();
}

bool Win32Window::Reveal() {
    return platform_.ShowNormal(window_);
}

void Win32Window::Teardown() {
    BeforeDestroy();
    if (window_) {
        platform_.DestroyWindow(window_);
        window_ = nullptr;
    }
    auto& registry = WindowClassRegistry::instance();
    // The class is unregistered only when no object is alive, so another live object keeps it
    // registered.
    if (activeWindowCount == 0 && registry.registered) {
        platform_.UnregisterWindowClass(WindowFrame::kMainWindowClassName);
        registry.registered = false;
    }
}

Rect Win32Window::ClientRect() {
    return platform_.ClientRect(window_);
}

void Win32Window::AttachContent(WindowHandle content) {
    content_ = content;
    platform_.SetParent(content, window_);
    // The content fills the client area at once; later resizes follow Size messages.
    platform_.MoveWindow(content, ClientRect(), true);
    platform_.SetFocus(content);
}

LResult Win32Window::StaticWindowProc(Platform& platform, WindowHandle window, uint32_t message,
                                      WParam wParam, LParam lParam) {
    if (message == Msg::NcCreate) {
        // On NcCreate the creation data carries the object; storing it as user data lets later
        // messages reach it.
        auto* self = static_cast<Win32Window*>(reinterpret_cast<const CreateParams*>(lParam)->createParam);
        if (!self)
            return platform.DefaultWindowProc(window, message, wParam, lParam);
        platform.SetWindowUserData(window, self);
        platform.EnableNonClientDpiScaling(window);
        self->window_ = window;
        return platform.DefaultWindowProc(window, message, wParam, lParam);
    }
    // Messages arriving before NcCreate, or for a window with no object, go to the default
    // procedure.
    if (auto* self = static_cast<Win32Window*>(platform.WindowUserData(window)))
        return self->HandleMessage(window, message, wParam, lParam);
    return platform.DefaultWindowProc(window, message, wParam, lParam);
}

LResult Win32Window::HandleMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case Msg::Destroy:
        // Cleared first so that Teardown does not destroy the window a second time.
        window_ = nullptr;
        Teardown();
        if (quitWhenDestroyed_)
            platform_.PostQuit(0);
        return 0;
    case Msg::DpiChanged:
        // lParam is read as the rectangle to move the window to.
        platform_.MoveWindow(window, *reinterpret_cast<const Rect*>(lParam), true);
        return 0;
    case Msg::Size:
        if (content_)
            platform_.MoveWindow(content_, ClientRect(), true);
        return 0;
    case Msg::Activate:
        if (content_)
            platform_.SetFocus(content_);
        return 0;
    case Msg::DwmColorizationColorChanged:
        ApplyTitleBarTheme(platform_, window);
        return 0;
    default:
        return platform_.DefaultWindowProc(window, message, wParam, lParam);
    }
}

void Win32Window::ApplyTitleBarTheme(Platform& platform, WindowHandle window) {
    const std::optional<uint32_t> appsUseLightTheme = platform.AppsUseLightTheme();
    if (!appsUseLightTheme)
        return;
    // A light-theme value of zero selects the dark title bar; with no value the bar is left
    // unchanged.
    platform.SetDarkTitleBar(window, *appsUseLightTheme == 0);
}

} // namespace host
