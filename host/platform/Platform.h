// The operating-system services the host needs, behind one interface: the host's own logic is
// written once against it and runs on Windows (WindowsPlatform), on Linux with Qt underneath
// (LinuxPlatform) and against a recording fake in the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// A window of the platform: an HWND on Windows, the top-level or child QWidget on Linux.
using WindowHandle = void*;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Same layout as the Win32 RECT, so the suggested rectangle of a DPI change can be handed
// through unchanged.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Window messages the host acts on; the values are the Win32 ones, so the Windows platform
// passes messages through as they come and the others produce the same numbers.
namespace Msg {
inline constexpr uint32_t Destroy = 0x0002;
inline constexpr uint32_t Size = 0x0005;
inline constexpr uint32_t Activate = 0x0006;
inline constexpr uint32_t Close = 0x0010;
inline constexpr uint32_t ShowWindow = 0x0018;
inline constexpr uint32_t FontChange = 0x001D;
inline constexpr uint32_t NcCreate = 0x0081;
inline constexpr uint32_t DpiChanged = 0x02E0;
inline constexpr uint32_t DwmColorizationColorChanged = 0x0320;
} // namespace Msg

// What NcCreate's lParam points to (the part of CREATESTRUCT the host reads).
struct CreateParams {
    void* createParam = nullptr;
};

class Platform;

// The window procedure of a registered class. The platform is passed along so that the
// procedure can reach the window's user data and default processing.
using WindowProc = LResult (*)(Platform& platform, WindowHandle window, uint32_t message, WParam wParam,
                               LParam lParam);

// A hook that sees each message of one window before its window procedure; it answers the
// message by returning a result, or leaves it to the procedure by returning nothing.
using MessageHook = std::function<std::optional<LResult>(uint32_t message, WParam wParam, LParam lParam)>;

// Called for every top-level window the platform creates, before its first message.
using CreationHook = std::function<void(WindowHandle window, const std::u16string& className)>;

struct WindowClassInfo {
    std::u16string name;
    WindowProc procedure = nullptr;
    int iconResource = 0;
};

enum class StandardStream { Output, Error };

class Platform {
public:
    virtual ~Platform() = default;

    // Console.
    virtual bool AttachParentConsole() = 0;
    virtual bool IsDebuggerPresent() = 0;
    virtual bool AllocConsole() = 0;
    // Reopens the stream for writing on the console output device.
    virtual bool ReopenOnConsole(StandardStream stream) = 0;
    // Makes descriptor 2 a duplicate of standard output's descriptor.
    virtual void DuplicateOutputToError() = 0;
    // Lets the program's and the engine's stream objects follow the reopened streams.
    virtual void ResynchroniseStreams() = 0;

    // COM for the calling thread (a single-threaded apartment).
    virtual void InitializeCom() = 0;
    virtual void UninitializeCom() = 0;

    // The process command line split into UTF-16 arguments, program path first; nothing when
    // it cannot be split.
    virtual std::optional<std::vector<std::u16string>> CommandLine() = 0;

    // Window classes and windows.
    virtual bool RegisterWindowClass(const WindowClassInfo& info) = 0;
    virtual void UnregisterWindowClass(const std::u16string& name) = 0;
    // Creates a hidden overlapped top-level window (position and size in physical pixels);
    // null when it cannot be created.
    virtual WindowHandle CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                              Point origin, Size size, void* createParam) = 0;
    virtual void DestroyWindow(WindowHandle window) = 0;
    virtual LResult DefaultWindowProc(WindowHandle window, uint32_t message, WParam wParam,
                                      LParam lParam) = 0;
    virtual void SetWindowUserData(WindowHandle window, void* data) = 0;
    virtual void* WindowUserData(WindowHandle window) = 0;
    // Lets the title bar and borders scale with the DPI where the system needs to be asked.
    virtual void EnableNonClientDpiScaling(WindowHandle window) = 0;
    virtual void SetCreationHook(CreationHook hook) = 0;
    virtual void AddMessageHook(WindowHandle window, MessageHook hook) = 0;

    // DPI of the monitor nearest to a screen point, and of the monitor a window is on.
    virtual int MonitorDpiAt(Point screenPoint) = 0;
    virtual int WindowDpi(WindowHandle window) = 0;

    // The "AppsUseLightTheme" value of the user's theme personalisation; nothing when it
    // cannot be read.
    virtual std::optional<uint32_t> AppsUseLightTheme() = 0;
    virtual void SetDarkTitleBar(WindowHandle window, bool dark) = 0;

    // Shows the window normally; true when it was visible before.
    virtual bool ShowNormal(WindowHandle window) = 0;
    virtual bool IsVisible(WindowHandle window) = 0;
    virtual void Maximize(WindowHandle window) = 0;
    virtual void SetTitle(WindowHandle window, const std::u16string& title) = 0;
    virtual void SetMinimumSize(WindowHandle window, Size size) = 0;
    virtual Rect ClientRect(WindowHandle window) = 0;
    // The window's frame rectangle in screen coordinates.
    virtual Rect WindowRect(WindowHandle window) = 0;
    // Moves and sizes a window: a top-level one in screen coordinates, a child one in its
    // parent's client coordinates.
    virtual void MoveWindow(WindowHandle window, const Rect& rect, bool repaint) = 0;
    virtual void SetParent(WindowHandle child, WindowHandle parent) = 0;
    virtual void SetFocus(WindowHandle window) = 0;

    // The pointer position and the work area of the monitor under a point.
    virtual Point CursorPosition() = 0;
    virtual Rect WorkAreaAt(Point screenPoint) = 0;

    // Runs the thread's message loop until the quit message; returns its exit code.
    virtual int RunMessageLoop() = 0;
    // Queues a message for a window; it is dispatched by the message loop.
    virtual void PostWindowMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) = 0;
    virtual void PostQuit(int exitCode) = 0;
};

} // namespace host
