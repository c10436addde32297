#pragma once

#include "EngineProject.h"
#include "Win32Window.h"
#include "engine/EngineLibrary.h"
#include "engine/EngineViewController.h"

#include <memory>

namespace host {

// The main window filled with the engine: starts the engine from its copy of the project on
// creation, registers the plug-ins, makes the engine's view the content and shows the window
// once the engine has drawn a frame. Every message is offered to the engine first.
class EngineWindow : public Win32Window {
public:
    EngineWindow(Platform& platform, EngineLibrary& engineLibrary, const EngineProject& project);
    ~EngineWindow() override;

    EngineViewController* viewController() const { return controller_.get(); }

protected:
    LResult HandleMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) override;
    bool AfterCreate() override;
    void BeforeDestroy() override;

private:
    EngineLibrary& engineLibrary_;
    EngineProject project_;
    std::unique_ptr<EngineViewController> controller_;
};

} // namespace host
