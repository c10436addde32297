#pragma once

#include "engine/EngineLibrary.h"

namespace host {

// The engine on Linux: Qt runs the application library in-process. A relative project folder
// is resolved against the folder that holds the executable, whatever the working directory.
class QtEngineLibrary : public EngineLibrary {
public:
    std::unique_ptr<EngineViewController> CreateViewController(int width, int height,
                                                               const EngineProject& project) override;
};

} // namespace host
