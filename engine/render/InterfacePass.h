#pragma once
// Private: draws the recorded interface quads, a call for each batch of quads that
// share a variant of the program. Shapes are signed distance functions evaluated
// per pixel, so edges stay smooth at any size.

#include <array>
#include <memory>
#include <vector>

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
    void ensureQuadCapacity(size_t quads);
    const GlProgram& variant(int index);
    void gatherBatches(const std::vector<Vertex2D>& vertices);

    // Quads drawn in one call, and the screen rectangle they cover.
    struct Batch {
        int variant = 0;
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        size_t first = 0, count = 0;
    };

    // Glyphs, pictures, panels and the other shapes, each whole or filled in part.
    std::array<std::unique_ptr<GlProgram>, 8> programs;
    // The texture of an atlas of side x side texels, made on the first upload.
    struct AtlasTexture {
        static constexpr int kFirstRows = 256;
        GLint internalFormat;
        GLenum format;
        int texelBytes;
        GLuint texture = 0;
        int rows = 0;
        // Uploads rows [first, last) of `held`, the atlas's top rows.
        void upload(const std::vector<uint8_t>& held, int side, int first, int last);
        // What the shader multiplies an atlas v coordinate by.
        float stretch(int side) const;
    };

    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    AtlasTexture glyphTexture{GL_R8, GL_RED, 1};
    AtlasTexture pictureTexture{GL_RGBA8, GL_RGBA, 4};
    size_t quadCapacity = 0;
    std::vector<Batch> batches;
    std::vector<uint32_t> batchOf;  // each recorded quad's batch
    std::vector<Vertex2D> sorted;   // the quads in batch order
};

}  // namespace engine
