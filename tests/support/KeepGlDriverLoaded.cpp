// SDL unloads the GL libraries when the last window closes, and Mesa's driver keeps
// some per-process state it never frees. Once unloaded, that state reads as leaks
// from an unknown module, which no suppression can name. Pinning the libraries for
// the life of the test program lets tests/lsan.supp name them (libEGL, swrast_dri).
// Link this file into any test program that opens a window.

#include <dlfcn.h>

namespace {

bool pinLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE) != nullptr;
}

[[maybe_unused]] const bool kEglPinned = pinLibrary("libEGL.so.1");
[[maybe_unused]] const bool kDriverPinned =
    pinLibrary("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so");

}  // namespace
