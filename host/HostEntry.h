#pragma once

#include "engine/EngineLibrary.h"
#include "platform/Platform.h"

#include <string>
#include <vector>

namespace host {

// The host program: console, COM, the engine project from "data", the main window and the
// message loop. Returns the process exit code: 0 after a normal close, 1 when the main window
// or the engine cannot be created.
int RunHost(Platform& platform, EngineLibrary& engineLibrary);

// Opens a console of the program's own and routes the standard streams to it.
void OpenDebugConsole(Platform& platform);

// The command-line arguments after the program path, as UTF-8; an argument that is not valid
// UTF-16 becomes an empty string in its place.
std::vector<std::string> CollectEntryArguments(Platform& platform);

// UTF-16 to UTF-8; empty for a null input and for input that is not valid UTF-16.
std::string WideToUtf8(const char16_t* wide);

inline constexpr char16_t kMainWindowTitle[] = u"Tamsel Digital Library";
inline constexpr Point kMainWindowOrigin{10, 10};
inline constexpr Size kMainWindowSize{1280, 720};

} // namespace host
