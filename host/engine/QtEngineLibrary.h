#pragma once

#include "engine/EngineLibrary.h"

#include <functional>

namespace host {

// The engine on Linux: Qt runs the application library in-process. A relative project folder
// is resolved against the folder that holds the executable, whatever the working directory.
class QtEngineLibrary : public EngineLibrary {
public:
    std::unique_ptr<EngineViewController> CreateViewController(int width, int height,
                                                               const EngineProject& project) override;

    // Called once when a view of this engine first paints on screen.
    void setFirstFrameObserver(std::function<void()> observer) { firstFrameObserver_ = std::move(observer); }

private:
    std::function<void()> firstFrameObserver_;
};

} // namespace host
