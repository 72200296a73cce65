/*
 * Fills the shared table of GL entry points through the caller's lookup, then reads the context's
 * version through that same table.
 */
#include "engine/render/GlFunctions.h"

#include <cctype>

namespace engine {

GlFunctions glFunctions;

void loadGlFunctions(void* (*lookUp)(const char* name)) {
#define SIDESTUNT_GL_LOOK_UP(type, name) glFunctions.name = reinterpret_cast<type>(lookUp(#name));
    SIDESTUNT_GL_FUNCTIONS(SIDESTUNT_GL_LOOK_UP)
#undef SIDESTUNT_GL_LOOK_UP
}

int parseGlVersion(const char* text) {
    if (!text) return 0;
    // An OpenGL ES driver puts its name before the number.
    while (*text && !std::isdigit(static_cast<unsigned char>(*text))) ++text;
    int major = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) major = major * 10 + (*text++ - '0');
    if (*text != '.' || !std::isdigit(static_cast<unsigned char>(text[1]))) return 0;
    // One minor digit is read, so "4.6 (Core Profile)" gives 4 * 10 + 6 = 46.
    return major * 10 + (text[1] - '0');
}

int glVersion() {
    // Before the table is filled this answers 0 instead of calling through a null pointer.
    if (!glFunctions.glGetString) return 0;
    return parseGlVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

}  // namespace engine
