/*
 * Test double for the engine library. CreateViewController logs the request and remembers the
 * project. Unless failure is NoController, it creates a child window on the fake platform and
 * returns a controller bound to it. That controller acts as controller, engine and view at once,
 * writing each call to the shared log or to the library's public fields for tests to inspect. The
 * failure setting decides whether engine() or view() returns null, and drawFrame runs the callback
 * most recently stored through SetNextFrameCallback.
 */
#include "FakeEngineLibrary.h"

using namespace host;

namespace {

// One object plays all three roles: engine() and view() return this, converted to the matching
// base, or null according to the flags.
class FakeController : public EngineViewController, public Engine, public EngineView {
public:
    FakeController(FakeEngineLibrary& library, WindowHandle view, bool hasEngine, bool hasView)
        : library_(library), view_(view), hasEngine_(hasEngine), hasView_(hasView) {
        // controllersAlive counts live controllers, so tests can see that the host destroys the
        // controller it received.
        ++library_.controllersAlive;
    }
    ~FakeController() override {
        --library_.controllersAlive;
        library_.log().push_back("DestroyViewController");
    }

    Engine* engine() override { return hasEngine_ ? this : nullptr; }
    EngineView* view() override { return hasView_ ? this : nullptr; }
    void ForceRedraw() override { library_.log().push_back("ForceRedraw"); }
    // Records every offered message. A message listed in answers is handled with that result; any
    // other returns nullopt, leaving it to the host.
    std::optional<LResult> HandleTopLevelWindowProc(WindowHandle, uint32_t message, WParam, LParam) override {
        library_.offeredMessages.push_back(message);
        const auto found = library_.answers.find(message);
        if (found == library_.answers.end())
            return std::nullopt;
        return found->second;
    }
    PluginRegistrar* GetRegistrarForPlugin(const std::string& name) override {
        library_.log().push_back("GetRegistrarForPlugin " + name);
        library_.registeredPlugins.push_back(name);
        // Registrars are owned by the controller and destroyed with it; each call makes a new one,
        // even for a repeated name.
        registrars_.push_back(std::make_unique<PluginRegistrar>(name, view_));
        return registrars_.back().get();
    }
    void SetNextFrameCallback(std::function<void()> callback) override {
        library_.log().push_back("SetNextFrameCallback");
        // Only the latest callback is kept, so a second call before drawFrame replaces the first.
        library_.nextFrame = std::move(callback);
    }
    void ReloadSystemFonts() override { library_.log().push_back("ReloadSystemFonts"); }
    WindowHandle NativeWindow() override { return view_; }

private:
    FakeEngineLibrary& library_;
    WindowHandle view_;
    bool hasEngine_;
    bool hasView_;
    std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
};

} // namespace

void FakeEngineLibrary::drawFrame() {
    if (nextFrame) {
        // The callback is moved out and the field cleared before it runs, so a callback that
        // registers a new one keeps it for the next frame instead of having it erased.
        const auto callback = std::move(nextFrame);
        nextFrame = nullptr;
        callback();
    }
}

std::unique_ptr<EngineViewController> FakeEngineLibrary::CreateViewController(int width, int height,
                                                                              const EngineProject& project) {
    // Logged before the failure check, so a failed creation still appears with its size, for
    // example "CreateViewController 800x600".
    log_.push_back("CreateViewController " + std::to_string(width) + "x" + std::to_string(height));
    lastProject = project;
    if (failure == Failure::NoController)
        return nullptr;
    // lastView is set only when a controller is actually returned.
    lastView = platform_.createChild("view");
    return std::make_unique<FakeController>(*this, lastView, failure != Failure::NoEngine,
                                            failure != Failure::NoView);
}
