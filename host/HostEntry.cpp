/*
 * Runs the host from start to exit. It installs the window-frame component, sets up a debug
 * console if needed and initialises COM. It then builds the project from "data" with the
 * command-line arguments, opens the engine window and runs the message loop. The helpers convert
 * UTF-16 to UTF-8 by hand and reject unpaired surrogates.
 */
#include "HostEntry.h"

#include "EngineProject.h"
#include "EngineWindow.h"
#include "WindowFrame.h"

#include <memory>

namespace host {

int RunHost(Platform& platform, EngineLibrary& engineLibrary) {
    // The window-frame component watches for the main window before anything is created.
    WindowFrame::instance().Install(platform);

    // A console of the program's own is opened only when no parent console can be attached and a
    // debugger is present.
    if (!platform.AttachParentConsole() && platform.IsDebuggerPresent())
        OpenDebugConsole(platform);

    // The result is not needed: the thread works the same in an apartment set up earlier.
    platform.InitializeCom();

    auto project = std::make_unique<EngineProject>(u"data");
    project->entryArguments = CollectEntryArguments(platform);

    auto window = std::make_unique<EngineWindow>(platform, engineLibrary, *project);
    int exitCode = 1;
    // The exit code becomes 0 only when the window opened; otherwise the loop is skipped and 1 is
    // returned.
    if (window->Open(kMainWindowTitle, kMainWindowOrigin, kMainWindowSize)) {
        window->SetQuitWhenDestroyed(true);
        platform.RunMessageLoop();
        platform.UninitializeCom();
        exitCode = 0;
    }

    window.reset();
    project.reset();
    return exitCode;
}

void OpenDebugConsole(Platform& platform) {
    if (!platform.AllocConsole())
        return;
    platform.ReopenOnConsole(StandardStream::Output);
    // If standard error cannot be reopened on the console, it is pointed at the same target as
    // standard output.
    if (!platform.ReopenOnConsole(StandardStream::Error))
        platform.DuplicateOutputToError();
    platform.ResynchroniseStreams();
}

std::vector<std::string> CollectEntryArguments(Platform& platform) {
    const std::optional<std::vector<std::u16string>> commandLine = platform.CommandLine();
    std::vector<std::string> arguments;
    if (!commandLine || commandLine->empty())
        return arguments;
    // Index 0 is the program path and is skipped, so {"app", "-v"} gives {"-v"}.
    for (size_t i = 1; i < commandLine->size(); ++i)
        arguments.push_back(WideToUtf8((*commandLine)[i].c_str()));
    return arguments;
}

std::string WideToUtf8(const char16_t* wide) {
    if (!wide)
        return {};
    std::string utf8;
    for (const char16_t* p = wide; *p; ++p) {
        char32_t code = *p;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // For a high surrogate at the end, p[1] is the terminating zero, which fails the range
            // check below.
            const char16_t low = p[1];
            if (low < 0xDC00 || low > 0xDFFF)
                return {}; // high surrogate without its low half
            // Joins the pair into one code point: high 0xD83D and low 0xDE00 give 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            ++p;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return {}; // low surrogate without a high half
        }
        // A code point below 0x80 takes one byte, below 0x800 two, below 0x10000 three, and any
        // other four; U+00E9 gives 0xC3 0xA9.
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace host
