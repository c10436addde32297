// A module of another build: it answers the interface version it was compiled with (or none, as a
// build before versions), and has the entries of the real modules under their names, which must
// never be called.
#include <cstdlib>

#ifdef TDL_FAKE_INTERFACE_VERSION
extern "C" __attribute__((visibility("default"))) int tdl_module_interface_version() {
    return TDL_FAKE_INTERFACE_VERSION;
}
#endif

extern "C" __attribute__((visibility("default"))) void* tdl_create_oauth_flow() {
    std::abort();
}

extern "C" __attribute__((visibility("default"))) void* tdl_create_speech_backend() {
    std::abort();
}
