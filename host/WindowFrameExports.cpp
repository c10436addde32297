// The window-frame component's function table, exported by name from the executable.
#include "TdlAbi.h"
#include "WindowFrame.h"

namespace {

// Each entry forwards to the one WindowFrame instance; requests made while it holds no main window
// return without effect, while ready callbacks are queued.
void onWindowReady(void (*callback)(void*), void* context) {
    host::WindowFrame::instance().OnWindowReady(callback, context);
}
void setMinimumSize(int width, int height) {
    host::WindowFrame::instance().SetMinimumSize(width, height);
}
void setTitle(const char16_t* title) {
    host::WindowFrame::instance().SetTitle(title);
}
void maximize() {
    host::WindowFrame::instance().Maximize();
}

} // namespace

extern "C" {
extern __attribute__((visibility("default"))) const TdlWindowFrameApi tdl_window_frame_api;

// structSize leads, so a reader can refuse a table smaller than the one it was compiled against.
__attribute__((used)) const TdlWindowFrameApi tdl_window_frame_api = {
    sizeof(TdlWindowFrameApi), &onWindowReady, &setMinimumSize, &setTitle, &maximize,
};
}
