#pragma once
// Private: the full-screen blur, done at half resolution in two separable rounds
// and drawn back over the scene image.

#include <memory>

#include "engine/render/GlProgram.h"

namespace engine {

class PostPass {
public:
    PostPass();
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    // Blurs `source` (width x height texels) and draws the result into `target`.
    void blur(GLuint source, GLuint target, int width, int height, DrawCounter& counter);

private:
    void ensureTargets(int width, int height);
    void pass(GLuint from, GLuint into, int width, int height, float dx, float dy,
              DrawCounter& counter);

    std::unique_ptr<GlProgram> blurProgram;
    GLuint vertexArray = 0;
    GLuint framebuffers[2] = {0, 0};
    GLuint textures[2] = {0, 0};
    int targetWidth = 0, targetHeight = 0;
};

}  // namespace engine
