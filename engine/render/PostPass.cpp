/*
 * Blurs an image through two half-size textures, each round passing horizontally into the first
 * and vertically into the second, then stretches the result over the target. blur() prepares the
 * textures, program and GL state that pass() relies on, so pass() cannot be used alone. A GL
 * context must be current from construction to destruction.
 */
#include "engine/render/PostPass.h"

#include <algorithm>

namespace engine {

namespace {

// One oversized triangle covers the screen without a vertex buffer: ids 0, 1 and 2 give corners
// (-1, -1), (3, -1) and (-1, 3).
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Nine-tap Gaussian folded into five bilinear fetches.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float offsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
    const float weights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);
    vec4 sum = texture(uSource, vUv) * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(uSource, vUv + uStep * offsets[i]) * weights[i];
        sum += texture(uSource, vUv - uStep * offsets[i]) * weights[i];
    }
    fragColor = vec4(sum.rgb, 1.0);
}
)";

constexpr int kRounds = 2;
constexpr float kSpread = 1.5f;  // texels between taps at half resolution

}  // namespace

// The core profile refuses to draw without a vertex array bound, even an empty one.
PostPass::PostPass() { glGenVertexArrays(1, &vertexArray); }

PostPass::~PostPass() {
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(2, textures);
    glDeleteVertexArrays(1, &vertexArray);
}

void PostPass::ensureTargets(int width, int height) {
    // The sizes start at 0 and blur() asks for at least 1, so the first call always creates the
    // targets.
    if (width == targetWidth && height == targetHeight) return;
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(2, textures);
    targetWidth = width;
    targetHeight = height;
    glGenFramebuffers(2, framebuffers);
    glGenTextures(2, textures);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // There are no mipmaps, so the default minifying filter would leave the texture
        // incomplete. The shader's folded taps also need linear filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
    }
}

// `from` must not be the texture attached to `into`. With dx and dy 0 the taps coincide and their
// weights sum to 1, making a plain scaled copy.
void PostPass::pass(GLuint from, GLuint into, int width, int height, float dx, float dy,
                    DrawCounter& counter) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, from);
    glUniform2f(blurProgram->uniform("uStep"), dx, dy);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counter.calls;
}

void PostPass::blur(GLuint source, GLuint target, int width, int height, DrawCounter& counter) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    ensureTargets(halfWidth, halfHeight);
    // Compiled on the first blur: a level played through without a pause never needs it.
    if (!blurProgram) blurProgram = std::make_unique<GlProgram>(kVertex, kFragment);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    blurProgram->use();
    glUniform1i(blurProgram->uniform("uSource"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    // Steps are in texture coordinates: a 1920-wide image has halfWidth 960 and stepX 1.5 / 960,
    // about 0.00156.
    const float stepX = kSpread / halfWidth, stepY = kSpread / halfHeight;
    GLuint from = source;
    for (int round = 0; round < kRounds; ++round) {
        pass(from, framebuffers[0], halfWidth, halfHeight, stepX, 0.0f, counter);
        pass(textures[0], framebuffers[1], halfWidth, halfHeight, 0.0f, stepY, counter);
        // The next round reads the second texture while writing the first.
        from = textures[1];
    }
    // Scale the blurred half-size image back up over the scene image.
    pass(from, target, width, height, 0.0f, 0.0f, counter);
    glBindVertexArray(0);
}

}  // namespace engine
