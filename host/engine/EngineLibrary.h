#pragma once

#include "EngineProject.h"
#include "engine/EngineViewController.h"

#include <memory>

namespace host {

// The engine library's client interface: creates an engine with its view for a project.
class EngineLibrary {
public:
    virtual ~EngineLibrary() = default;
    // Starts the engine, which runs the application's entry. Null (after writing "Failed to
    // create view controller." to standard error) when it cannot.
    virtual std::unique_ptr<EngineViewController> CreateViewController(int width, int height,
                                                                       const EngineProject& project) = 0;
};

} // namespace host
