#pragma once
// A system library opened the first time the game calls into it. A headless run
// never opens a window or a sound device, so it never loads the window system, the
// GL driver or the sound servers that SDL, OpenAL and their friends bring along.

#include <mutex>

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* file) : fileName(file) {}

    // The library's own function of that name. A library that is not installed
    // ends the program with a message naming it, as the loader would have at start.
    void* symbol(const char* name);

    // Whether the process has the library loaded, by whatever way it came in.
    static bool isLoaded(const char* fileName);

private:
    const char* fileName;
    std::once_flag opening;
    void* handle = nullptr;
};

}  // namespace engine

// Defines the C function `name` to call the same function of `library()` (a
// function returning the SharedLibrary), looked up once on the first call. The
// declaration comes from the library's own header, so a wrong signature does not
// compile.
#define SIDESTUNT_FORWARD(library, result, name, params, args)                               \
    extern "C" result name params {                                                          \
        static const auto real = reinterpret_cast<decltype(&name)>(library().symbol(#name)); \
        return real args;                                                                    \
    }
