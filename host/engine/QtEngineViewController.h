#pragma once

#include "engine/Engine.h"
#include "engine/EngineView.h"
#include "engine/EngineViewController.h"

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The engine of one view on Linux: loads the application library, creates the view (a QWidget
// that the application fills) and runs the library's entry with the view and the entry
// arguments. The engine's "frame" is a paint of the view; destroying the controller deletes
// the view with the application's screens in it. The library stays loaded for the process,
// since objects of its code may outlive the view.
class QtEngineViewController : public QObject, public EngineViewController, public Engine, public EngineView {
public:
    QtEngineViewController(QString libraryPath, QString assetsPath, std::string entryPointName,
                           std::vector<std::string> entryArguments,
                           std::function<void()> firstFrameObserver = nullptr);
    ~QtEngineViewController() override;

    // Loads the library and runs its entry; false (with the reason as a warning) when it cannot.
    bool start(int width, int height);

    Engine* engine() override { return started_ ? this : nullptr; }
    EngineView* view() override { return started_ && view_ ? this : nullptr; }
    void ForceRedraw() override;
    std::optional<LResult> HandleTopLevelWindowProc(WindowHandle, uint32_t, WParam, LParam) override {
        return std::nullopt;
    }

    PluginRegistrar* GetRegistrarForPlugin(const std::string& name) override;
    void SetNextFrameCallback(std::function<void()> callback) override;
    void ReloadSystemFonts() override;

    WindowHandle NativeWindow() override { return static_cast<QWidget*>(view_.data()); }

    // The registration names, in the order in which the registrars were asked for.
    const std::vector<std::string>& registeredPlugins() const { return registrationOrder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // Hands the next-frame callback to the event loop.
    void frameFinished();

    QLibrary library_;
    QString assetsPath_;
    std::string entryPointName_;
    std::vector<std::string> entryArguments_;
    std::vector<const char*> argv_;
    QPointer<QWidget> view_;
    bool started_ = false;
    std::function<void()> nextFrame_;
    std::function<void()> firstFrameObserver_;
    bool firstFrameSeen_ = false;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
    std::vector<std::string> registrationOrder_;
};

} // namespace host
