#include "EngineWindow.h"

#include "PluginRegistration.h"

namespace host {

EngineWindow::EngineWindow(Platform& platform, EngineLibrary& engineLibrary, const EngineProject& project)
    : Win32Window(platform), engineLibrary_(engineLibrary), project_(project) {}

EngineWindow::~EngineWindow() {
    controller_.reset();
}

bool EngineWindow::AfterCreate() {
    if (!Win32Window::AfterCreate())
        return false;

    // The engine's surface starts at the client size, so it is not re-created during start-up.
    const Rect frame = ClientRect();
    controller_ = engineLibrary_.CreateViewController(frame.width(), frame.height(), project_);
    if (!controller_ || !controller_->engine() || !controller_->view())
        return false;

    RegisterPluginsWithEngine(*controller_->engine());
    AttachContent(controller_->view()->NativeWindow());

    controller_->engine()->SetNextFrameCallback([this] { Reveal(); });
    // A frame must be pending even if the engine drew its first one before the callback was set.
    controller_->ForceRedraw();
    return true;
}

LResult EngineWindow::HandleMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    if (controller_) {
        if (const std::optional<LResult> result =
                controller_->HandleTopLevelWindowProc(window, message, wParam, lParam))
            return *result;
    }
    if (message == Msg::FontChange && controller_ && controller_->engine())
        controller_->engine()->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wParam, lParam);
}

void EngineWindow::BeforeDestroy() {
    if (controller_) {
        const std::unique_ptr<EngineViewController> controller = std::move(controller_);
    }
    Win32Window::BeforeDestroy();
}

} // namespace host
