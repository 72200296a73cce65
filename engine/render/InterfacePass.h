#pragma once
// Private: draws the recorded interface quads in one call. Shapes are signed
// distance functions evaluated per pixel, so edges stay smooth at any size.

#include <memory>

#include "engine/render/Draw2D.h"
#include "engine/render/GlProgram.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/TextAtlas.h"

namespace engine {

class InterfacePass {
public:
    InterfacePass();
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    // Draws `drawing` over the bound framebuffer of width x height pixels.
    void draw(const Draw2D& drawing, TextAtlas& atlas, PictureAtlas& pictures, int width,
              int height, DrawCounter& counter);

private:
    void uploadAtlas(TextAtlas& atlas);
    void uploadPictures(PictureAtlas& pictures);
    void ensureQuadCapacity(size_t quads);

    std::unique_ptr<GlProgram> program;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, atlasTexture = 0, pictureTexture = 0;
    size_t quadCapacity = 0;
};

}  // namespace engine
