// The binary interface between the host executable and the application library.
// Both sides compile this header; only C types cross it.
#pragma once

#include <cstdint>

extern "C" {

// Version block of the host executable, exported as a data symbol and kept in its own
// ELF section (".tdl_version") so tools can read it without running the program.
struct TdlVersionInfo {
    uint32_t structSize;
    uint16_t fileVersion[4];     // numeric file and product version, e.g. 3.1.40.101
    const char* fileVersionText; // "3.1.40+101"
    const char* productVersion;  // version "+" build number
    const char* companyName;     // names the per-user preference folder
    const char* productName;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* legalCopyright;
};

// The window-frame component's own window message on the main window (its ready notice).
inline constexpr uint32_t TdlWindowFrameMessage = 0x7FFE;

// Function table of the window-frame component, exported by the host executable. Call it on
// the UI thread. The requests act on the main window and are ignored while there is none.
struct TdlWindowFrameApi {
    uint32_t structSize;
    // Runs callback(context) once the main window is ready, that is shown after the engine's
    // first frame; at once when it already is. Callbacks registered earlier run from the event
    // loop, in the order of registration.
    void (*onWindowReady)(void (*callback)(void* context), void* context);
    // Logical pixels (96 DPI); scaled for the window's monitor.
    void (*setMinimumSize)(int width, int height);
    // title: NUL-terminated UTF-16; the host copies it.
    void (*setTitle)(const char16_t* title);
    void (*maximize)();
};

// Entry of the application library; engineView is the QWidget that the engine created for
// the application's screens. Returns 0 when the frame has been started.
typedef int (*TdlAppEntry)(int argc, const char* const* argv, void* engineView);
}

#define TDL_VERSION_INFO_SYMBOL "tdl_version_info"
#define TDL_WINDOW_FRAME_API_SYMBOL "tdl_window_frame_api"
#define TDL_APP_ENTRY_SYMBOL "tdl_app_main"
