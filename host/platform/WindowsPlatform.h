/*
 * Declares the Win32 Platform whose state is the map of class procedures, the optional creation
 * hook and one static instance pointer. RegisterWindowClass and UnregisterWindowClass keep
 * procedures_ in step with the Win32 classes, and SharedWindowProc reads procedures_ for every
 * message of those classes. Because of instance_, at most one WindowsPlatform at a time receives
 * messages.
 */
#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>

namespace host {

// The platform on Windows: each operation is the Win32 call of the same role. Window classes
// registered through it share one window procedure that hands messages to the class's host
// procedure; message hooks are window subclasses.
class WindowsPlatform : public Platform {
public:
    WindowsPlatform();
    ~WindowsPlatform() override;

    bool AttachParentConsole() override;
    bool IsDebuggerPresent() override;
    bool AllocConsole() override;
    bool ReopenOnConsole(StandardStream stream) override;
    void DuplicateOutputToError() override;
    void ResynchroniseStreams() override;
    void InitializeCom() override;
    void UninitializeCom() override;
    std::optional<std::vector<std::u16string>> CommandLine() override;

    bool RegisterWindowClass(const WindowClassInfo& info) override;
    void UnregisterWindowClass(const std::u16string& name) override;
    WindowHandle CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                      Point origin, Size size, void* createParam) override;
    void DestroyWindow(WindowHandle window) override;
    LResult DefaultWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) override;
    void SetWindowUserData(WindowHandle window, void* data) override;
    void* WindowUserData(WindowHandle window) override;
    void EnableNonClientDpiScaling(WindowHandle window) override;
    // Replaces any earlier hook; CreateTopLevelWindow runs it after each window it creates.
    void SetCreationHook(CreationHook hook) override { creationHook_ = std::move(hook); }
    void AddMessageHook(WindowHandle window, MessageHook hook) override;

    int MonitorDpiAt(Point screenPoint) override;
    int WindowDpi(WindowHandle window) override;
    std::optional<uint32_t> AppsUseLightTheme() override;
    void SetDarkTitleBar(WindowHandle window, bool dark) override;

    bool ShowNormal(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    void Maximize(WindowHandle window) override;
    void SetTitle(WindowHandle window, const std::u16string& title) override;
    void SetMinimumSize(WindowHandle window, Size size) override;
    Rect ClientRect(WindowHandle window) override;
    Rect WindowRect(WindowHandle window) override;
    void MoveWindow(WindowHandle window, const Rect& rect, bool repaint) override;
    void SetParent(WindowHandle child, WindowHandle parent) override;
    void SetFocus(WindowHandle window) override;
    Point CursorPosition() override;
    Rect WorkAreaAt(Point screenPoint) override;

    int RunMessageLoop() override;
    void PostWindowMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) override;
    void PostQuit(int exitCode) override;

    // The one window procedure of the classes registered here.
    static LResult SharedWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

private:
    // Set by each constructor and cleared by the destructor of the instance it names; null until
    // the first construction.
    static WindowsPlatform* instance_;
    // Host procedure for each class registered here, keyed by the exact class name, in UTF-16.
    std::map<std::u16string, WindowProc> procedures_;
    // Empty until SetCreationHook; called with the new window and its class name.
    CreationHook creationHook_;
};

} // namespace host
