/*
 * Implements the host's Platform interface on Win32: console and COM set-up, the command line,
 * window classes and windows, DPI and theme queries, geometry and the message loop. Every class
 * registered here gets windowProcedure, which answers WM_GETMINMAXINFO from a minimum size kept in
 * a window property and passes every other message to SharedWindowProc. SharedWindowProc looks up
 * the host procedure stored under the window's class name on the live WindowsPlatform held in
 * instance_. Message hooks for a window live in a vector owned by its window subclass and are
 * freed on WM_NCDESTROY. Until a WindowsPlatform exists, windows of these classes get only
 * DefWindowProcW.
 */
#include "WindowsPlatform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace host {

// Lets u16string data be passed as wchar_t* by wide() and CommandLine() with a reinterpret_cast
// and no conversion.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide strings");
// On WM_NCCREATE, lParam points to a CREATESTRUCTW; matching offsets let host code read its
// createParam straight from that pointer.
static_assert(offsetof(CREATESTRUCTW, lpCreateParams) == offsetof(CreateParams, createParam),
              "NcCreate's lParam is read as CreateParams");
// Lets a RECT supplied by Windows be reinterpreted as a Rect without copying each field.
static_assert(sizeof(Rect) == sizeof(RECT), "a DPI change's suggested RECT is read as Rect");
// Message arguments and results cross between the host types and the Win32 types by static_cast,
// so no width may be lost.
static_assert(sizeof(WParam) == sizeof(WPARAM) && sizeof(LParam) == sizeof(LPARAM) &&
              sizeof(LResult) == sizeof(LRESULT));

// Points to the most recently constructed WindowsPlatform; SharedWindowProc reads it because a
// Win32 window procedure carries no object pointer.
WindowsPlatform* WindowsPlatform::instance_ = nullptr;

namespace {

constexpr DWORD kDarkModeAttribute = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE
// Name of the window property holding the packed minimum track size that SetMinimumSize writes.
constexpr wchar_t kMinimumSizeProperty[] = L"TdlMinimumTrackSize";
// Identifies this file's subclass among any other subclasses on the same window, so the lookup and
// removal find only this one.
constexpr UINT_PTR kHookSubclassId = 0x7D1;

HWND hwnd(WindowHandle window) {
    return static_cast<HWND>(window);
}
const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
Rect toRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

using MessageHooks = std::vector<MessageHook>;

// Window procedure of every class registered by RegisterWindowClass.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        // The value packs width in the high 16 bits and height in the low 16: 800 x 600 is stored
        // as 52429400, and >> 16 and & 0xFFFF give back 800 and 600. A 0 x 0 minimum packs to a
        // null handle, so the default track size stays.
        if (HANDLE packed = GetPropW(window, kMinimumSizeProperty)) {
            const auto value = reinterpret_cast<UINT_PTR>(packed);
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = static_cast<LONG>(value >> 16);
            info->ptMinTrackSize.y = static_cast<LONG>(value & 0xFFFF);
            return 0;
        }
    }
    // WM_NCDESTROY is the last message a window gets, so the property is removed here; the
    // window's property list then holds nothing of ours once it is gone.
    if (message == WM_NCDESTROY)
        RemovePropW(window, kMinimumSizeProperty);
    return static_cast<LRESULT>(WindowsPlatform::SharedWindowProc(window, message, wParam, lParam));
}

// Subclass procedure installed by AddMessageHook; data is the MessageHooks vector it owns.
LRESULT CALLBACK hookSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    auto* hooks = reinterpret_cast<MessageHooks*>(data);
    // Hooks are not run on WM_NCDESTROY; the subclass is removed before the vector is deleted, so
    // no later message can reach freed data.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &hookSubclass, kHookSubclassId);
        delete hooks;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Hooks run in the order they were added, and the first to return a value decides the result.
    // The index loop and the copy of each hook keep the running hook valid even if it adds another
    // hook to this window, which can reallocate the vector.
    for (size_t i = 0; i < hooks->size(); ++i) {
        const MessageHook hook = (*hooks)[i];
        if (const std::optional<LResult> result = hook(message, wParam, lParam))
            return static_cast<LRESULT>(*result);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Returns the horizontal effective DPI of the monitor.
int dpiOfMonitor(HMONITOR monitor) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // GetDpiForMonitor is looked up at run time, so the program still starts on systems whose
    // Shcore lacks it; the library is freed once the value has been read.
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        const auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        const bool found = getDpi && SUCCEEDED(getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y));
        FreeLibrary(shcore);
        if (found)
            return static_cast<int>(x);
    }
    // Before Windows 8.1: the system DPI.
    HDC screen = GetDC(nullptr);
    // LOGPIXELSX of the screen DC is one DPI for the whole system, whichever monitor was asked
    // about.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

// The latest instance replaces any earlier one as the target of SharedWindowProc.
WindowsPlatform::WindowsPlatform() {
    instance_ = this;
}

WindowsPlatform::~WindowsPlatform() {
    // Clears instance_ only when it still points here, so destroying an earlier instance does not
    // unhook a newer one.
    if (instance_ == this)
        instance_ = nullptr;
}

// Uses the window's class name as the key into procedures_. Names of up to 255 characters fit the
// buffer, and a longer one is cut and so not found.
LResult WindowsPlatform::SharedWindowProc(WindowHandle window, uint32_t message, WParam wParam,
                                          LParam lParam) {
    if (instance_) {
        wchar_t className[256] = {};
        GetClassNameW(hwnd(window), className, 256);
        const auto found = instance_->procedures_.find(reinterpret_cast<const char16_t*>(className));
        if (found != instance_->procedures_.end())
            return found->second(*instance_, window, message, wParam, lParam);
    }
    // Reached when no instance exists or the class has no stored procedure.
    return DefWindowProcW(hwnd(window), message, wParam, lParam);
}

// Console ------------------------------------------------------------------------------------

bool WindowsPlatform::AttachParentConsole() {
    // Succeeds only when the parent process has a console, for example when the program was
    // started from a command prompt.
    return ::AttachConsole(ATTACH_PARENT_PROCESS) != 0;
}
bool WindowsPlatform::IsDebuggerPresent() {
    return ::IsDebuggerPresent() != 0;
}
bool WindowsPlatform::AllocConsole() {
    return ::AllocConsole() != 0;
}

bool WindowsPlatform::ReopenOnConsole(StandardStream stream) {
    FILE* reopened = nullptr;
    // Points stdout or stderr at the console's output device, so that C stdio output reaches a
    // console attached or allocated after start-up.
    return freopen_s(&reopened, "CONOUT$", "w", stream == StandardStream::Output ? stdout : stderr) == 0;
}

void WindowsPlatform::DuplicateOutputToError() {
    // File descriptor 2 becomes a copy of stdout's, so writes through descriptor 2 go wherever
    // stdout goes.
    _dup2(_fileno(stdout), 2);
}

void WindowsPlatform::ResynchroniseStreams() {
    // Re-synchronises the iostreams with C stdio after the reopening, and clear() drops any error
    // flags left on cout and cerr, which would otherwise keep them silent.
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
}

void WindowsPlatform::InitializeCom() {
    // The calling thread joins a single-threaded apartment; the HRESULT is not checked.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
void WindowsPlatform::UninitializeCom() {
    CoUninitialize();
}

std::optional<std::vector<std::u16string>> WindowsPlatform::CommandLine() {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    // Returns nullopt when the command line cannot be split; an empty vector never stands for
    // failure.
    if (!split)
        return std::nullopt;
    std::vector<std::u16string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
    // CommandLineToArgvW allocates one block for all the strings, freed here after each has been
    // copied into the vector.
    LocalFree(split);
    return arguments;
}

// Windows ------------------------------------------------------------------------------------

bool WindowsPlatform::RegisterWindowClass(const WindowClassInfo& info) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    // Redraws the whole client area when its width or height changes.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    // The icon comes from this module's resources by the numeric id given in info.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(info.iconResource));
    windowClass.lpszClassName = wide(info.name);
    // The procedure is stored under the same name SharedWindowProc later reads back with
    // GetClassNameW; a second registration of a name replaces the stored procedure.
    procedures_[info.name] = info.procedure;
    return RegisterClassW(&windowClass) != 0;
}

void WindowsPlatform::UnregisterWindowClass(const std::u16string& name) {
    // Removes the Win32 class first, then its procedure, so windows of the class find no stale
    // lookup entry.
    UnregisterClassW(wide(name), GetModuleHandleW(nullptr));
    procedures_.erase(name);
}

WindowHandle WindowsPlatform::CreateTopLevelWindow(const std::u16string& className,
                                                   const std::u16string& title, Point origin, Size size,
                                                   void* createParam) {
    // WM_NCCREATE and WM_CREATE are handled inside this call, before it returns.
    HWND window =
        CreateWindowExW(0, wide(className), wide(title), WS_OVERLAPPEDWINDOW, origin.x, origin.y, size.width,
                        size.height, nullptr, nullptr, GetModuleHandleW(nullptr), createParam);
    // The creation hook sees only windows that were created, and only after their creation
    // messages.
    if (window && creationHook_)
        creationHook_(window, className);
    return window;
}

void WindowsPlatform::DestroyWindow(WindowHandle window) {
    ::DestroyWindow(hwnd(window));
}

LResult WindowsPlatform::DefaultWindowProc(WindowHandle window, uint32_t message, WParam wParam,
                                           LParam lParam) {
    return DefWindowProcW(hwnd(window), message, wParam, lParam);
}

void WindowsPlatform::SetWindowUserData(WindowHandle window, void* data) {
    SetWindowLongPtrW(hwnd(window), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
}

void* WindowsPlatform::WindowUserData(WindowHandle window) {
    return reinterpret_cast<void*>(GetWindowLongPtrW(hwnd(window), GWLP_USERDATA));
}

// Looks up the User32 export at run time and does nothing where it is absent.
void WindowsPlatform::EnableNonClientDpiScaling(WindowHandle window) {
    // Only where User32 has it (Windows 10 1607 on); later systems scale by the manifest.
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableFunction = BOOL(WINAPI*)(HWND);
    if (const auto enable = reinterpret_cast<EnableFunction>(
            reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
        enable(hwnd(window));
    FreeLibrary(user32);
}

// The first hook on a window creates the vector and installs the subclass with it as reference
// data; later hooks are appended to that vector.
void WindowsPlatform::AddMessageHook(WindowHandle window, MessageHook hook) {
    DWORD_PTR data = 0;
    if (GetWindowSubclass(hwnd(window), &hookSubclass, kHookSubclassId, &data) && data) {
        reinterpret_cast<MessageHooks*>(data)->push_back(std::move(hook));
        return;
    }
    auto* hooks = new MessageHooks{std::move(hook)};
    // If the subclass cannot be installed, no procedure owns the vector, so it is deleted and the
    // hook dropped.
    if (!SetWindowSubclass(hwnd(window), &hookSubclass, kHookSubclassId, reinterpret_cast<DWORD_PTR>(hooks)))
        delete hooks;
}

// A point off every screen is measured on the nearest monitor.
int WindowsPlatform::MonitorDpiAt(Point screenPoint) {
    return dpiOfMonitor(MonitorFromPoint(POINT{screenPoint.x, screenPoint.y}, MONITOR_DEFAULTTONEAREST));
}

int WindowsPlatform::WindowDpi(WindowHandle window) {
    return dpiOfMonitor(MonitorFromWindow(hwnd(window), MONITOR_DEFAULTTONEAREST));
}

// Returns nullopt when the value is missing or is not a DWORD; the other results are whatever the
// registry holds.
std::optional<uint32_t> WindowsPlatform::AppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

void WindowsPlatform::SetDarkTitleBar(WindowHandle window, bool dark) {
    const BOOL enabled = dark ? TRUE : FALSE;
    // The HRESULT is ignored, so a system without this attribute keeps its usual title bar.
    DwmSetWindowAttribute(hwnd(window), kDarkModeAttribute, &enabled, sizeof enabled);
}

bool WindowsPlatform::ShowNormal(WindowHandle window) {
    return ShowWindow(hwnd(window), SW_SHOWNORMAL) != 0;
}
bool WindowsPlatform::IsVisible(WindowHandle window) {
    return IsWindowVisible(hwnd(window)) != 0;
}
void WindowsPlatform::Maximize(WindowHandle window) {
    ShowWindow(hwnd(window), SW_MAXIMIZE);
}

void WindowsPlatform::SetTitle(WindowHandle window, const std::u16string& title) {
    SetWindowTextW(hwnd(window), wide(title));
}

void WindowsPlatform::SetMinimumSize(WindowHandle window, Size size) {
    // Only the low 16 bits of each dimension are kept, in the layout windowProcedure unpacks; a
    // width of 70000 would be read back as 4464.
    const UINT_PTR packed = (UINT_PTR(size.width & 0xFFFF) << 16) | UINT_PTR(size.height & 0xFFFF);
    SetPropW(hwnd(window), kMinimumSizeProperty, reinterpret_cast<HANDLE>(packed));
}

Rect WindowsPlatform::ClientRect(WindowHandle window) {
    RECT rect{};
    GetClientRect(hwnd(window), &rect);
    return toRect(rect);
}

Rect WindowsPlatform::WindowRect(WindowHandle window) {
    RECT rect{};
    GetWindowRect(hwnd(window), &rect);
    return toRect(rect);
}

void WindowsPlatform::MoveWindow(WindowHandle window, const Rect& rect, bool repaint) {
    // Child windows are moved with ::MoveWindow and its repaint flag; top-level windows take
    // SetWindowPos so they keep their z-order and are not activated.
    if (GetWindowLongPtrW(hwnd(window), GWL_STYLE) & WS_CHILD) {
        ::MoveWindow(hwnd(window), rect.left, rect.top, rect.width(), rect.height(), repaint ? TRUE : FALSE);
        return;
    }
    SetWindowPos(hwnd(window), nullptr, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void WindowsPlatform::SetParent(WindowHandle child, WindowHandle parent) {
    ::SetParent(hwnd(child), hwnd(parent));
}
void WindowsPlatform::SetFocus(WindowHandle window) {
    ::SetFocus(hwnd(window));
}

Point WindowsPlatform::CursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

Rect WindowsPlatform::WorkAreaAt(Point screenPoint) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{screenPoint.x, screenPoint.y}, MONITOR_DEFAULTTONEAREST), &info);
    // rcWork is the monitor's area without the taskbar and other docked bars.
    return toRect(info.rcWork);
}

// Message loop -------------------------------------------------------------------------------

int WindowsPlatform::RunMessageLoop() {
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // For WM_QUIT, wParam holds the code passed to PostQuit.
    return static_cast<int>(message.wParam);
}

void WindowsPlatform::PostWindowMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    PostMessageW(hwnd(window), message, wParam, lParam);
}

void WindowsPlatform::PostQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

} // namespace host
