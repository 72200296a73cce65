/*
 * Opens a system library on the first symbol lookup and hands out its functions by name, aborting
 * with a message on failure, so a caller never gets null.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void* SharedLibrary::symbol(const char* name) {
    std::call_once(opening, [this] {
        // Local: the library's names must not stand in for our forwarding functions.
        handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fprintf(stderr, "sidestunt: cannot load %s: %s\n", fileName, dlerror());
            std::abort();
        }
    });
    void* found = dlsym(handle, name);
    if (found == nullptr) {
        std::fprintf(stderr, "sidestunt: %s has no function %s\n", fileName, name);
        std::abort();
    }
    return found;
}

bool SharedLibrary::isLoaded(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    // RTLD_NOLOAD loads nothing, but a successful call still takes a reference, which is given
    // back here.
    dlclose(handle);
    return true;
}

}  // namespace engine
