/*
 * In-memory fake of the host platform. Windows are objects owned by the fake, handles point at
 * them, and most calls append a line to the log while changing a window's fields. Window classes
 * are kept by name. send passes a message through the window's hooks in order, then its class
 * procedure, then DefaultWindowProc. Posted messages wait in a queue until RunMessageLoop delivers
 * them, and a quit entry with no window ends delivery and supplies the exit code. Tests set
 * outcomes through public fields such as dpi, workArea, commandLine and the failure flags.
 */
#include "FakePlatform.h"

#include <algorithm>

using namespace host;

namespace {
// Keeps ASCII characters and writes '?' for anything else, so logged names stay single-byte; for
// example, u"Café" logs as "Caf?".
std::string narrow(const std::u16string& text) {
    std::string result;
    for (char16_t c : text)
        result += c < 0x80 ? static_cast<char>(c) : '?';
    return result;
}
} // namespace

// Formats "left,top widthxheight"; for example, a window created at 10,20 with size 100x50 logs
// "10,20 100x50".
std::string FakePlatform::describe(const Rect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.width()) +
           "x" + std::to_string(rect.height());
}

// A null handle prints as "null" instead of being looked up.
std::string FakePlatform::nameOf(WindowHandle handle) const {
    return handle ? window(handle)->name : "null";
}

// Child windows are neither logged nor numbered like top-level windows, and they start visible.
WindowHandle FakePlatform::createChild(const std::string& name) {
    auto child = std::make_unique<Window>();
    child->name = name;
    child->visible = true;
    windows_.push_back(std::move(child));
    return windows_.back().get();
}

// A destroyed window answers 0 to everything. Hooks run in the order they were added, and the
// first one that returns a value ends the send. The index loop rereads the size each time, so a
// hook added during sending is also tried.
LResult FakePlatform::send(WindowHandle handle, uint32_t message, WParam wParam, LParam lParam) {
    Window* target = window(handle);
    if (target->destroyed)
        return 0;
    for (size_t i = 0; i < target->hooks.size(); ++i) {
        const MessageHook hook = target->hooks[i];
        if (const std::optional<LResult> result = hook(message, wParam, lParam))
            return *result;
    }
    const auto found = std::find_if(classes_.begin(), classes_.end(), [&](const WindowClassInfo& info) {
        return info.name == target->className;
    });
    if (found != classes_.end())
        return found->procedure(*this, handle, message, wParam, lParam);
    return DefaultWindowProc(handle, message, wParam, lParam);
}

// Delivers in first-in, first-out order. It returns true at the first quit entry, leaving any
// later messages queued, or false once the queue is empty.
bool FakePlatform::deliverPosted() {
    while (!posted_.empty()) {
        const Posted message = posted_.front();
        posted_.pop_front();
        if (!message.window) {
            quitCode_ = static_cast<int>(message.wParam);
            return true;
        }
        send(message.window, message.message, message.wParam, message.lParam);
    }
    return false;
}

bool FakePlatform::isClassRegistered(const std::u16string& name) const {
    return std::any_of(classes_.begin(), classes_.end(),
                       [&](const WindowClassInfo& info) { return info.name == name; });
}

bool FakePlatform::AttachParentConsole() {
    record("AttachParentConsole");
    return hasParentConsole;
}

bool FakePlatform::IsDebuggerPresent() {
    record("IsDebuggerPresent");
    return debuggerPresent;
}

bool FakePlatform::AllocConsole() {
    record("AllocConsole");
    return allocConsoleSucceeds;
}

// Reopening stdout always succeeds; stderr succeeds only when reopenErrorSucceeds is set.
bool FakePlatform::ReopenOnConsole(StandardStream stream) {
    record(stream == StandardStream::Output ? "ReopenOnConsole stdout" : "ReopenOnConsole stderr");
    return stream == StandardStream::Output || reopenErrorSucceeds;
}

void FakePlatform::DuplicateOutputToError() {
    record("DuplicateOutputToError");
}
void FakePlatform::ResynchroniseStreams() {
    record("ResynchroniseStreams");
}
void FakePlatform::InitializeCom() {
    record("CoInitializeEx");
}
void FakePlatform::UninitializeCom() {
    record("CoUninitialize");
}

std::optional<std::vector<std::u16string>> FakePlatform::CommandLine() {
    record("CommandLine");
    return commandLine;
}

// Every attempt is logged and counted, including duplicates. A second class with an existing name
// is rejected, and the first one is kept.
bool FakePlatform::RegisterWindowClass(const WindowClassInfo& info) {
    record("RegisterClass " + narrow(info.name) + " icon " + std::to_string(info.iconResource));
    ++registrations_;
    if (isClassRegistered(info.name))
        return false;
    classes_.push_back(info);
    return true;
}

void FakePlatform::UnregisterWindowClass(const std::u16string& name) {
    record("UnregisterClass " + narrow(name));
    std::erase_if(classes_, [&](const WindowClassInfo& info) { return info.name == name; });
}

// Logged even when creation fails. Windows are numbered window1, window2 and so on in creation
// order. The creation hook runs before NcCreate, which carries createParam inside a CreateParams
// that lives only for that send.
WindowHandle FakePlatform::CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                                Point origin, Size size, void* createParam) {
    record("CreateWindow " + narrow(className) + " \"" + narrow(title) + "\" " +
           describe({origin.x, origin.y, origin.x + size.width, origin.y + size.height}));
    if (failCreateWindow || !isClassRegistered(className))
        return nullptr;
    auto created = std::make_unique<Window>();
    created->name = "window" + std::to_string(++windowCount_);
    created->className = className;
    created->title = title;
    created->rect = {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    windows_.push_back(std::move(created));
    WindowHandle handle = windows_.back().get();
    if (creationHook_)
        creationHook_(handle, className);
    CreateParams params{createParam};
    send(handle, Msg::NcCreate, 0, reinterpret_cast<LParam>(&params));
    return handle;
}

// A second destroy is logged but sends nothing. Destroy is sent while the window is still live;
// afterwards its user data and hooks are cleared, and every later send returns 0.
void FakePlatform::DestroyWindow(WindowHandle handle) {
    record("DestroyWindow " + nameOf(handle));
    Window* target = window(handle);
    if (target->destroyed)
        return;
    send(handle, Msg::Destroy);
    target->destroyed = true;
    target->visible = false;
    target->userData = nullptr;
    target->hooks.clear();
}

// Close with no other handler destroys the window; every message returns 0.
LResult FakePlatform::DefaultWindowProc(WindowHandle handle, uint32_t message, WParam, LParam) {
    if (message == Msg::Close && handle)
        DestroyWindow(handle);
    return 0;
}

void FakePlatform::SetWindowUserData(WindowHandle handle, void* data) {
    window(handle)->userData = data;
}
void* FakePlatform::WindowUserData(WindowHandle handle) {
    return window(handle)->userData;
}
void FakePlatform::EnableNonClientDpiScaling(WindowHandle handle) {
    record("EnableNonClientDpiScaling " + nameOf(handle));
}
void FakePlatform::SetCreationHook(CreationHook hook) {
    creationHook_ = std::move(hook);
}
void FakePlatform::AddMessageHook(WindowHandle handle, MessageHook hook) {
    window(handle)->hooks.push_back(std::move(hook));
}

int FakePlatform::MonitorDpiAt(Point point) {
    record("MonitorDpiAt " + std::to_string(point.x) + "," + std::to_string(point.y));
    return dpi;
}

int FakePlatform::WindowDpi(WindowHandle) {
    return dpi;
}

std::optional<uint32_t> FakePlatform::AppsUseLightTheme() {
    record("ReadAppsUseLightTheme");
    return appsUseLightTheme;
}

// darkTitleBarCalls counts every call, including repeats with the same value.
void FakePlatform::SetDarkTitleBar(WindowHandle handle, bool dark) {
    record(std::string("SetDarkTitleBar ") + nameOf(handle) + (dark ? " dark" : " light"));
    window(handle)->darkTitleBar = dark;
    ++window(handle)->darkTitleBarCalls;
}

// Returns whether the window was already visible, and sends ShowWindow with 1 only on a change
// from hidden to visible. It also clears maximized. A null handle is logged and returns false.
bool FakePlatform::ShowNormal(WindowHandle handle) {
    record("ShowNormal " + nameOf(handle));
    if (!handle)
        return false;
    Window* target = window(handle);
    const bool wasVisible = target->visible;
    target->visible = true;
    target->maximized = false;
    if (!wasVisible)
        send(handle, Msg::ShowWindow, 1);
    return wasVisible;
}

bool FakePlatform::IsVisible(WindowHandle handle) {
    return handle && window(handle)->visible;
}

// Unlike ShowNormal, this makes the window visible without sending ShowWindow.
void FakePlatform::Maximize(WindowHandle handle) {
    record("Maximize " + nameOf(handle));
    window(handle)->maximized = true;
    window(handle)->visible = true;
}

void FakePlatform::SetTitle(WindowHandle handle, const std::u16string& title) {
    record("SetTitle " + nameOf(handle) + " \"" + narrow(title) + "\"");
    window(handle)->title = title;
}

void FakePlatform::SetMinimumSize(WindowHandle handle, Size size) {
    record("SetMinimumSize " + nameOf(handle) + " " + std::to_string(size.width) + "x" +
           std::to_string(size.height));
    window(handle)->minimumSize = size;
}

// The fake's frame has no border: the client area is the whole window.
Rect FakePlatform::ClientRect(WindowHandle handle) {
    if (!handle)
        return {};
    const Rect& rect = window(handle)->rect;
    // For example, a window at 100,50 sized 800x600 gives a client rect from 0,0 to 800,600.
    return {0, 0, rect.width(), rect.height()};
}

Rect FakePlatform::WindowRect(WindowHandle handle) {
    return window(handle)->rect;
}

// "repaint" appears in the log only when the flag is true.
void FakePlatform::MoveWindow(WindowHandle handle, const Rect& rect, bool repaint) {
    record("MoveWindow " + nameOf(handle) + " " + describe(rect) + (repaint ? " repaint" : ""));
    window(handle)->rect = rect;
}

void FakePlatform::SetParent(WindowHandle child, WindowHandle parent) {
    record("SetParent " + nameOf(child) + " " + nameOf(parent));
    window(child)->parent = parent;
}

void FakePlatform::SetFocus(WindowHandle handle) {
    record("SetFocus " + nameOf(handle));
    window(handle)->focused = true;
}

Point FakePlatform::CursorPosition() {
    return cursor;
}

Rect FakePlatform::WorkAreaAt(Point) {
    return workArea;
}

// duringLoop runs once before delivery, so a test can act while the loop is running. Without a
// queued quit, the loop reports -1.
int FakePlatform::RunMessageLoop() {
    record("RunMessageLoop");
    if (duringLoop)
        duringLoop();
    if (!deliverPosted()) {
        record("RunMessageLoop ended without quit");
        return -1;
    }
    record("RunMessageLoop ended");
    return *quitCode_;
}

// Queued rather than sent; delivery happens in deliverPosted during RunMessageLoop.
void FakePlatform::PostWindowMessage(WindowHandle handle, uint32_t message, WParam wParam, LParam lParam) {
    posted_.push_back({handle, message, wParam, lParam});
}

void FakePlatform::PostQuit(int exitCode) {
    record("PostQuit " + std::to_string(exitCode));
    // A null window marks the quit entry, and the exit code travels in wParam.
    posted_.push_back({nullptr, 0, static_cast<WParam>(exitCode), 0});
}
