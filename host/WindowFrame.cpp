/*
 * Follows the main window for the window-frame component. Install's creation hook hands the first
 * window of the main class to TakeOver, which centres it and hooks its messages. OnMessage turns
 * the first showing into a posted notice; when that notice arrives, it marks the window ready and
 * runs the queued callbacks. Destroy drops the window, and while none is held the requests do
 * nothing.
 */
#include "WindowFrame.h"

#include "TdlAbi.h"

#include <string>

namespace host {

namespace {
// wParam of the component's own message: the window has been shown.
constexpr WParam kWindowShown = 1;
} // namespace

WindowFrame& WindowFrame::instance() {
    static WindowFrame frame;
    return frame;
}

void WindowFrame::Install(Platform& platform) {
    platform_ = &platform;
    window_ = nullptr;
    ready_ = false;
    readyPosted_ = false;
    registered_ = false;
    readyCallbacks_.clear();
    platform.SetCreationHook([this](WindowHandle window, const std::u16string& className) {
        // Only one main window is held at a time; further windows of that class are ignored until
        // Destroy clears window_.
        if (!window_ && className == kMainWindowClassName)
            TakeOver(window);
    });
}

void WindowFrame::RegisterWithRegistrar(PluginRegistrar* registrar) {
    registered_ = registrar != nullptr;
}

void WindowFrame::TakeOver(WindowHandle window) {
    window_ = window;
    // Centred on the work area of the monitor under the pointer, keeping the size.
    const Rect frame = platform_->WindowRect(window);
    const Rect work = platform_->WorkAreaAt(platform_->CursorPosition());
    // Example: a work area 1920 wide at left 0 and a frame 1000 wide give left = 460; a frame
    // wider than the work area gets a smaller left than the work area's, overhanging both sides.
    const int32_t left = work.left + (work.width() - frame.width()) / 2;
    const int32_t top = work.top + (work.height() - frame.height()) / 2;
    platform_->MoveWindow(window, {left, top, left + frame.width(), top + frame.height()}, false);
    platform_->AddMessageHook(window, [this, window](uint32_t message, WParam wParam, LParam) {
        return OnMessage(window, message, wParam);
    });
}

std::optional<LResult> WindowFrame::OnMessage(WindowHandle window, uint32_t message, WParam wParam) {
    if (window != window_)
        return std::nullopt;
    switch (message) {
    case Msg::ShowWindow:
        // The application's ready callbacks run from the message loop, not inside the showing.
        if (wParam && !ready_ && !readyPosted_) {
            readyPosted_ = true;
            platform_->PostWindowMessage(window, TdlWindowFrameMessage, kWindowShown, 0);
        }
        return std::nullopt;
    case TdlWindowFrameMessage:
        if (wParam == kWindowShown && !ready_) {
            ready_ = true;
            // Moved out before the loop, so a callback that registers another finds ready_ already
            // true and runs it at once instead of adding to the list being walked.
            const auto callbacks = std::move(readyCallbacks_);
            readyCallbacks_.clear();
            for (const auto& [callback, context] : callbacks)
                callback(context);
        }
        // The component's own notice is answered here and goes no further.
        return 0;
    case Msg::Destroy:
        window_ = nullptr;
        ready_ = false;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void WindowFrame::OnWindowReady(void (*callback)(void*), void* context) {
    if (!callback)
        return;
    if (ready_)
        callback(context);
    else
        readyCallbacks_.emplace_back(callback, context);
}

void WindowFrame::SetMinimumSize(int width, int height) {
    if (!window_ || width < 0 || height < 0)
        return;
    // Example: 800 logical pixels at 144 DPI give scale 1.5 and 1200 device pixels; the product is
    // truncated toward zero.
    const double scale = platform_->WindowDpi(window_) / 96.0;
    platform_->SetMinimumSize(window_,
                              {static_cast<int32_t>(width * scale), static_cast<int32_t>(height * scale)});
}

void WindowFrame::SetTitle(const char16_t* title) {
    if (!window_ || !title)
        return;
    // Copied into a std::u16string, so the caller's buffer need not outlive the call.
    platform_->SetTitle(window_, std::u16string(title));
}

void WindowFrame::Maximize() {
    if (window_)
        platform_->Maximize(window_);
}

} // namespace host
