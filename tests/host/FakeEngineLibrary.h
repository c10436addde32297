#pragma once

#include "FakePlatform.h"
#include "engine/EngineLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An engine library whose engines record what the host asks of them in the shared log.
class FakeEngineLibrary : public host::EngineLibrary {
public:
    enum class Failure { None, NoController, NoEngine, NoView };

    FakeEngineLibrary(FakePlatform& platform, std::vector<std::string>& log)
        : platform_(platform), log_(log) {}

    Failure failure = Failure::None;
    // Messages the engine answers itself, with their results.
    std::map<uint32_t, host::LResult> answers;

    std::optional<host::EngineProject> lastProject;
    host::WindowHandle lastView = nullptr;
    std::vector<std::string> registeredPlugins;
    std::vector<uint32_t> offeredMessages;
    std::function<void()> nextFrame;
    int controllersAlive = 0;

    // Draws a frame: runs the next-frame callback once.
    void drawFrame();

    std::unique_ptr<host::EngineViewController>
    CreateViewController(int width, int height, const host::EngineProject& project) override;

    std::vector<std::string>& log() { return log_; }
    FakePlatform& platform() { return platform_; }

private:
    FakePlatform& platform_;
    std::vector<std::string>& log_;
};
