#pragma once
// Private: a linked GL shader program, built from source text at start-up.

#include "engine/render/GlFunctions.h"

#include <string_view>

namespace engine {

class GlProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }

private:
    GLuint program = 0;
};

// Draw calls issued this frame, shared by every pass.
struct DrawCounter {
    int calls = 0;
};

}  // namespace engine
