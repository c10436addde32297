#pragma once

#include "platform/Platform.h"

#include <QHash>
#include <QObject>

#include <map>
#include <string>
#include <vector>

class QScreen;
class QWidget;

namespace host {

class HostWindowWidget;

// The platform on Linux, with Qt underneath (a QApplication must exist).
// - Windows are QWidgets; positions and sizes are Qt's device-independent pixels, which Qt
//   already scales for the screen, so the DPI reported is what is left to the host: the
//   screen's logical DPI (96 on common set-ups).
// - The console calls have no work to do: a process inherits its parent's terminal, so it
//   counts as attached when standard output or error is a terminal; there is no console to open.
// - COM does not exist: its calls do nothing.
// - "AppsUseLightTheme" is read from the environment variable TDL_APPS_USE_LIGHT_THEME when it
//   is set (a number; any other text counts as unreadable), otherwise from the desktop's colour
//   scheme through the XDG desktop portal (prefer-dark gives 0, anything else 1); without a
//   portal it cannot be read. A change of the portal's colour scheme, like Qt's theme-change
//   event, reaches the windows as the colourisation-change message.
// - The dark title bar is asked of the window manager through the window's
//   _GTK_THEME_VARIANT property on X11 and kept as the window property "tdlDarkTitleBar".
class LinuxPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    // commandLine: the process arguments as the program received them, program path first.
    explicit LinuxPlatform(std::vector<std::string> commandLine);
    ~LinuxPlatform() override;

    bool AttachParentConsole() override;
    bool IsDebuggerPresent() override;
    bool AllocConsole() override;
    bool ReopenOnConsole(StandardStream stream) override;
    void DuplicateOutputToError() override;
    void ResynchroniseStreams() override;
    void InitializeCom() override {}
    void UninitializeCom() override {}
    std::optional<std::vector<std::u16string>> CommandLine() override;

    bool RegisterWindowClass(const WindowClassInfo& info) override;
    void UnregisterWindowClass(const std::u16string& name) override;
    WindowHandle CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                      Point origin, Size size, void* createParam) override;
    void DestroyWindow(WindowHandle window) override;
    LResult DefaultWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) override;
    void SetWindowUserData(WindowHandle window, void* data) override;
    void* WindowUserData(WindowHandle window) override;
    void EnableNonClientDpiScaling(WindowHandle) override {}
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

    // Asks every host window to close, as the user does with the title bar's close button.
    void CloseTopLevelWindows();

    // Called by a window: its class's procedure, or null once the class is unregistered.
    WindowProc procedureOf(const std::u16string& className) const;
    // Called by a window when it moved to another screen.
    void screenChanged(HostWindowWidget* window);

    // The UTF-16 form of a command-line argument: UTF-8 decoded, with each byte that is not
    // part of valid UTF-8 kept as an unpaired surrogate (0xDC00 + byte), so that the host sees
    // the argument as invalid text.
    static std::u16string decodeArgument(const std::string& argument);
    static int dpiOf(const QScreen* screen);

private:
    HostWindowWidget* hostWindow(WindowHandle window) const;
    static QWidget* widget(WindowHandle window);
    void broadcast(uint32_t message);
    Q_SLOT void portalSettingChanged(const QString& nameSpace, const QString& key);
    // The session bus is there: the portal's changes are followed from now on.
    void busConnected();

    std::vector<std::string> commandLine_;
    std::map<std::u16string, WindowClassInfo> classes_;
    QHash<WindowHandle, HostWindowWidget*> windows_;
    CreationHook creationHook_;
    bool busReady_ = false;
    bool themeAsked_ = false;
};

} // namespace host
