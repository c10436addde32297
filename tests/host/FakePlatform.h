/*
 * Gives the host's platform interface an in-memory implementation for tests. Each override appends
 * a text entry to a log vector owned by the caller, so the platform and the engine fake that share
 * one vector leave a single record in call order. Windows live as Window records, and the handle a
 * caller holds is the record's own address. Public setting fields choose what the queries answer
 * and which calls fail. send runs a window's hooks and then its procedure, while posted messages
 * and the quit only queue until RunMessageLoop, which first calls duringLoop; a test therefore
 * places its user actions in duringLoop before the host enters the loop.
 */
#pragma once

#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A platform that records every call in a shared log and keeps its windows in memory. Messages
// run through hooks and window procedures as on the real systems; posted messages and the quit
// message wait for RunMessageLoop.
class FakePlatform : public host::Platform {
public:
    // State of one window as the overrides keep it; window() casts a handle straight back to this
    // record, so the record has to outlive every handle given out.
    struct Window {
        std::string name;
        std::u16string className;
        std::u16string title;
        host::Rect rect;
        bool visible = false;
        bool maximized = false;
        bool destroyed = false;
        bool focused = false;
        void* userData = nullptr;
        host::WindowHandle parent = nullptr;
        host::Size minimumSize;
        // Counted apart from darkTitleBar, so a test can see how many times SetDarkTitleBar ran
        // and not only its last value.
        int darkTitleBarCalls = 0;
        bool darkTitleBar = false;
        // Filled by AddMessageHook; send offers each message to these before the window procedure.
        std::vector<host::MessageHook> hooks;
    };
    // One PostWindowMessage call, held in posted_ until deliverPosted delivers it.
    struct Posted {
        host::WindowHandle window;
        uint32_t message;
        host::WParam wParam;
        host::LParam lParam;
    };

    // Only a reference to the log is kept, so the vector must outlive the platform; the fixtures
    // declare the log first, so it is built before the platform and destroyed after it.
    explicit FakePlatform(std::vector<std::string>& log) : log_(log) {}

    // Settings of the fake.
    bool hasParentConsole = false;
    bool debuggerPresent = false;
    bool allocConsoleSucceeds = true;
    bool reopenErrorSucceeds = true;
    // What CommandLine answers. The default holds only a program name, so the host sees no
    // arguments. An empty optional stands for a command line that cannot be split.
    std::optional<std::vector<std::u16string>> commandLine = std::vector<std::u16string>{u"tdl_updated.exe"};
    // Makes window creation fail; the entry tests' "window" row uses it to reach exit code 1.
    bool failCreateWindow = false;
    // Read by the DPI queries. The engine test sets 144 here and expects a 1280x720 window to
    // start the engine at 1920x1080, since 1280 * 144 / 96 = 1920.
    int dpi = 96;
    std::optional<uint32_t> appsUseLightTheme;
    host::Point cursor{100, 100};
    host::Rect workArea{0, 0, 1920, 1040};
    // Run by RunMessageLoop before it delivers the posted messages (the user's actions).
    std::function<void()> duringLoop;

    // A window that is not made through a class (an engine's view).
    host::WindowHandle createChild(const std::string& name);
    // Casts without any check, so only handles that this platform made may be passed.
    Window* window(host::WindowHandle handle) const { return static_cast<Window*>(handle); }
    // Sends a message as the system would: hooks first, then the window procedure.
    host::LResult send(host::WindowHandle window, uint32_t message, host::WParam wParam = 0,
                       host::LParam lParam = 0);
    // Delivers the posted messages; true when the quit message was among them.
    bool deliverPosted();
    bool isClassRegistered(const std::u16string& name) const;
    int registrations() const { return registrations_; }
    std::optional<int> quitCode() const { return quitCode_; }

    bool AttachParentConsole() override;
    bool IsDebuggerPresent() override;
    bool AllocConsole() override;
    bool ReopenOnConsole(host::StandardStream stream) override;
    void DuplicateOutputToError() override;
    void ResynchroniseStreams() override;
    void InitializeCom() override;
    void UninitializeCom() override;
    std::optional<std::vector<std::u16string>> CommandLine() override;
    bool RegisterWindowClass(const host::WindowClassInfo& info) override;
    void UnregisterWindowClass(const std::u16string& name) override;
    host::WindowHandle CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                            host::Point origin, host::Size size, void* createParam) override;
    void DestroyWindow(host::WindowHandle window) override;
    host::LResult DefaultWindowProc(host::WindowHandle window, uint32_t message, host::WParam wParam,
                                    host::LParam lParam) override;
    void SetWindowUserData(host::WindowHandle window, void* data) override;
    void* WindowUserData(host::WindowHandle window) override;
    void EnableNonClientDpiScaling(host::WindowHandle window) override;
    void SetCreationHook(host::CreationHook hook) override;
    void AddMessageHook(host::WindowHandle window, host::MessageHook hook) override;
    int MonitorDpiAt(host::Point screenPoint) override;
    int WindowDpi(host::WindowHandle window) override;
    std::optional<uint32_t> AppsUseLightTheme() override;
    void SetDarkTitleBar(host::WindowHandle window, bool dark) override;
    bool ShowNormal(host::WindowHandle window) override;
    bool IsVisible(host::WindowHandle window) override;
    void Maximize(host::WindowHandle window) override;
    void SetTitle(host::WindowHandle window, const std::u16string& title) override;
    void SetMinimumSize(host::WindowHandle window, host::Size size) override;
    host::Rect ClientRect(host::WindowHandle window) override;
    host::Rect WindowRect(host::WindowHandle window) override;
    void MoveWindow(host::WindowHandle window, const host::Rect& rect, bool repaint) override;
    void SetParent(host::WindowHandle child, host::WindowHandle parent) override;
    void SetFocus(host::WindowHandle window) override;
    host::Point CursorPosition() override;
    host::Rect WorkAreaAt(host::Point screenPoint) override;
    int RunMessageLoop() override;
    void PostWindowMessage(host::WindowHandle window, uint32_t message, host::WParam wParam,
                           host::LParam lParam) override;
    void PostQuit(int exitCode) override;

    static std::string describe(const host::Rect& rect);

private:
    // Every override logs through here, so entries appear in the order the calls were made.
    void record(std::string entry) { log_.push_back(std::move(entry)); }
    // Gives the name a handle appears under in entries, such as window1 or view in the tests'
    // expectations.
    std::string nameOf(host::WindowHandle window) const;

    std::vector<std::string>& log_;
    // Each record sits behind its own unique_ptr, so its address stays fixed while more are added,
    // which pointer handles need. Records stay here after DestroyWindow, so a test can still read
    // destroyed on a window it has dropped.
    std::deque<std::unique_ptr<Window>> windows_;
    std::vector<host::WindowClassInfo> classes_;
    // Queue in posting order, emptied by deliverPosted.
    std::deque<Posted> posted_;
    host::CreationHook creationHook_;
    // Stays empty until a quit is posted.
    std::optional<int> quitCode_;
    int registrations_ = 0;
    int windowCount_ = 0;
};
