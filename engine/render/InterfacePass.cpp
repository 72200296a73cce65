/*
 * Draws a frame's recorded interface quads with as few draw calls as their overlaps allow. Each
 * draw first sends the changed rows of the glyph and picture atlases to their textures, then sorts
 * the quads into batches by shader variant, uploads the sorted corners and issues one indexed call
 * per batch. Shader variants are compiled when first needed and kept. The index buffer holds the
 * same pattern for every quad, so it changes only when a frame has more quads than any before it.
 */
#include "engine/render/InterfacePass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// Positions arrive in pixels with y down and leave in clip space with y up: on a screen 800 wide,
// x = 400 becomes 0, while y = 0 becomes 1, the top edge. The flat outputs are equal at a quad's
// four corners, so they need no interpolation.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vScreen;
out vec2 vLocal;
flat out vec2 vHalfSize;
out vec2 vUv;
flat out vec4 vParams;
flat out vec4 vClip;
out vec4 vColor;
void main() {
    vScreen = aPosition;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vUv = aUv;
    vParams = aParams;
    vClip = aClip;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Distances are in pixels, negative inside. Local coordinates have y pointing down.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vScreen;
in vec2 vLocal;
flat in vec2 vHalfSize;
in vec2 vUv;
flat in vec4 vParams;
flat in vec4 vClip;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uAtlasStretch;
uniform sampler2D uPictures;
uniform float uPicturesStretch;
out vec4 fragColor;
const float PI = 3.14159265;

float box(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float roundBox(vec2 p, vec2 b, float r) { return box(p, b - vec2(r)) - r; }
float star5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// Shapes drawn in unit space (the rectangle spans -1..1), scaled back to pixels.
float padlock(vec2 u) {
    float body = roundBox(u - vec2(0.0, 0.42), vec2(0.8, 0.55), 0.15);
    vec2 q = u - vec2(0.0, -0.1);
    float shackle = q.y > 0.0 ? abs(abs(q.x) - 0.5) - 0.13 : abs(length(q) - 0.5) - 0.13;
    float keyhole = length(u - vec2(0.0, 0.38)) - 0.13;
    return max(min(body, shackle), -keyhole);
}
float arrow(vec2 u) {
    float shaft = box(u - vec2(-0.4, 0.0), vec2(0.6, 0.3));
    float head = triangle(u, vec2(1.0, 0.0), vec2(0.1, -0.9), vec2(0.1, 0.9));
    return min(shaft, head);
}

// Each kind of quad has its own variant of the program (SHAPES, FILLED): a
// software rasteriser runs every branch of a shader on every pixel, and most of
// the interface is glyphs and plain panels that need none of the others.
void main() {
    if (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x >= vClip.z || vScreen.y >= vClip.w) discard;
#if FILLED
    int fill = int(vParams.z + 0.5);
    bool fromEnd = fill >= 4;
    fill = fill % 4;
    float amount = vParams.w;
    vec2 size = 2.0 * vHalfSize;
    if (fill == 1) {
        float along = (vLocal.x + vHalfSize.x) / size.x;
        if ((fromEnd ? 1.0 - along : along) > amount) discard;
    } else if (fill == 2) {
        float along = (vHalfSize.y - vLocal.y) / size.y;
        if ((fromEnd ? 1.0 - along : along) > amount) discard;
    } else if (fill == 3) {
        float angle = atan(fromEnd ? -vLocal.x : vLocal.x, -vLocal.y);
        if (angle < 0.0) angle += 2.0 * PI;
        if (angle / (2.0 * PI) > amount) discard;
    }
#endif

    float coverage;
    vec4 color = vColor;
#if SHAPES == 0
    // Atlas coordinates count the whole atlas; its texture holds the top rows only.
    coverage = texture(uAtlas, vec2(vUv.x, vUv.y * uAtlasStretch)).r;
#elif SHAPES == 1
    color *= texture(uPictures, vec2(vUv.x, vUv.y * uPicturesStretch));
    coverage = clamp(0.5 - roundBox(vLocal, vHalfSize, vParams.y), 0.0, 1.0);
#elif SHAPES == 2
    // A plain rectangle is a rounded one with no radius, whatever radius its style holds.
    float radius = vParams.x < 0.5 ? 0.0 : vParams.y;
    coverage = clamp(0.5 - roundBox(vLocal, vHalfSize, radius), 0.0, 1.0);
#else
    int kind = int(vParams.x + 0.5);
    float scale = min(vHalfSize.x, vHalfSize.y);
    vec2 u = vLocal / vHalfSize;
    float d;
    if (kind == 2) d = (length(u) - 1.0) * scale;
    else if (kind == 3) d = star5(vec2(vLocal.x, -vLocal.y), scale, 0.45);
    else if (kind == 4) d = padlock(u) * scale;
    else d = arrow(u) * scale;
    coverage = clamp(0.5 - d, 0.0, 1.0);
#endif
    float alpha = color.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(color.rgb, alpha);
}
)";

// The variant of the program a quad needs: its shapes (glyph, picture, panel, other
// shapes) and whether part of it is filled, as one index.
int variantOf(const Vertex2D& corner) {
    // Kinds and fill methods travel as floats in the vertex; adding 0.5 before the cast rounds
    // them to the nearest whole number. One corner is enough because the shader reads both as flat
    // values.
    const int kind = static_cast<int>(corner.kind + 0.5f);
    const int shapes = kind == 6 ? 0 : kind == 7 ? 1 : kind <= 1 ? 2 : 3;
    // Fill methods from 4 up are the same fills measured from the other end, so the remainder
    // decides: 5 is filled like 1, while 0 and 4 need no fill code.
    const bool filled = static_cast<int>(corner.fillMethod + 0.5f) % 4 != 0;
    // The index runs from 0 to 7. A picture (kind 7) with fill method 1 has shapes 1 and gives 1 *
    // 2 + 1 = 3, which variant() splits back into SHAPES 1 and FILLED 1.
    return shapes * 2 + (filled ? 1 : 0);
}

}  // namespace

InterfacePass::InterfacePass() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so vertexBuffer must be bound before this is used. An attribute of several floats reads
    // consecutive fields from the offset on, so the order of the fields in Vertex2D matters as
    // much as their names.
    const auto floats = [](GLuint location, GLint count, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<const void*>(offset));
    };
    floats(0, 2, offsetof(Vertex2D, x));
    floats(1, 2, offsetof(Vertex2D, localX));
    floats(2, 2, offsetof(Vertex2D, halfWidth));
    floats(3, 2, offsetof(Vertex2D, u));
    // The shader reads these four as kind, corner radius, fill method and filled amount.
    floats(4, 4, offsetof(Vertex2D, kind));
    floats(5, 4, offsetof(Vertex2D, clipX0));
    glEnableVertexAttribArray(6);
    // Colours are stored as bytes; GL_TRUE makes GL scale 0..255 to 0..1 for the shader.
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offsetof(Vertex2D, r)));
    // The element buffer binding is part of the vertex array's state, so it is set while the array
    // is bound. ensureQuadCapacity relies on this: it binds only the vertex array to reach the
    // index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    ensureQuadCapacity(1024);
}

InterfacePass::~InterfacePass() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    for (GLuint texture : {glyphTexture.texture, pictureTexture.texture})
        if (texture != 0) glDeleteTextures(1, &texture);
}

// Builds the program on its first use, so a variant that is never drawn costs nothing, and the
// first frame that needs one pays for its compilation. The pass keeps ownership, and a failed
// build throws out of draw().
const GlProgram& InterfacePass::variant(int index) {
    auto& program = programs[static_cast<size_t>(index)];
    if (!program) {
        const std::string defines = "#define SHAPES " + std::to_string(index / 2) +
                                    "\n#define FILLED " + std::to_string(index % 2) + "\n";
        std::string fragment(kFragment);
        // GLSL wants #version ahead of everything but comments and white space, so the defines go
        // in just after the first line.
        fragment.insert(fragment.find('\n') + 1, defines);
        program = std::make_unique<GlProgram>(kVertex, fragment);
    }
    return *program;
}

void InterfacePass::ensureQuadCapacity(size_t quads) {
    if (quads <= quadCapacity) return;
    // At least doubling keeps rebuilds rare as the interface grows: with room for 1024 quads, a
    // need for 1500 makes 2048 and a need for 5000 makes 5000. The capacity never shrinks.
    quadCapacity = std::max(quads, quadCapacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(quadCapacity * 6);
    for (uint32_t quad = 0; quad < quadCapacity; ++quad) {
        const uint32_t first = quad * 4;
        // Two triangles share the diagonal from the first corner to the third, so corners must be
        // recorded in order around the quad. Quad 2 gets 8, 9, 10 and 8, 10, 11.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBindVertexArray(vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// An atlas's texture holds its top rows, a power of two of them (so coordinates
// that count the whole atlas scale to it exactly), and is made again, twice as tall,
// when something is packed below them: a window's labels fill a few hundred rows of
// the glyph atlas, one world's thumbnails a quarter of the pictures'.
void InterfacePass::AtlasTexture::upload(const std::vector<uint8_t>& held, int side, int first,
                                         int last) {
    // An empty range means nothing was packed since the last upload, and the texture, if there is
    // one, stays as it is.
    if (last <= first) return;
    const size_t rowBytes = static_cast<size_t>(side) * texelBytes;
    // GL expects rows to start at multiples of 4 bytes by default, while these are packed without
    // padding. The default is put back at the end so other uploads are not affected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (last > rows) {
        while (rows < last) rows = rows == 0 ? kFirstRows : rows * 2;
        if (texture == 0) glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Every row is given: rows below what is packed must read as empty.
        std::vector<uint8_t> all(static_cast<size_t>(rows) * rowBytes, 0);
        // New storage loses the old contents, so everything held is copied from row 0, not just
        // the changed rows. The smaller size bounds the copy because the atlas may be taller than
        // its texture.
        std::copy_n(held.begin(), std::min(held.size(), all.size()), all.begin());
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, side, rows, 0, format, GL_UNSIGNED_BYTE,
                     all.data());
        // The default minifying filter reads mipmaps; with none uploaded the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The storage is tall enough already, so only rows first up to, but not including, last
        // are sent.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, side, last - first, format, GL_UNSIGNED_BYTE,
                        held.data() + static_cast<size_t>(first) * rowBytes);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

float InterfacePass::AtlasTexture::stretch(int side) const {
    // With a side of 2048 and 512 rows held the factor is 4, so a whole-atlas v of 0.125 lands at
    // 0.5 in the texture, row 256 in both. The max avoids a division by zero before the first
    // upload.
    return static_cast<float>(side) / static_cast<float>(std::max(rows, 1));
}

// Quads of one variant go into one batch unless a quad of another variant,
// recorded in between, overlaps them: a quad joins the latest batch of its variant
// when no later batch of another variant touches it, so whatever overlaps still
// blends in the order it was recorded.
void InterfacePass::gatherBatches(const std::vector<Vertex2D>& vertices) {
    // The work takes two passes: the first assigns each quad to a batch and counts, the second
    // copies corners to their batch's place in sorted. The batch vectors keep their memory between
    // frames.
    const size_t quads = vertices.size() / 4;
    batches.clear();
    batchOf.resize(quads);
    for (size_t quad = 0; quad < quads; ++quad) {
        const Vertex2D* corners = &vertices[quad * 4];
        Batch bounds{variantOf(corners[0])};
        bounds.x0 = bounds.x1 = corners[0].x;
        bounds.y0 = bounds.y1 = corners[0].y;
        for (int i = 1; i < 4; ++i) {
            bounds.x0 = std::min(bounds.x0, corners[i].x);
            bounds.x1 = std::max(bounds.x1, corners[i].x);
            bounds.y0 = std::min(bounds.y0, corners[i].y);
            bounds.y1 = std::max(bounds.y1, corners[i].y);
        }
        // One past the last batch stands for "none found", and stays so if the search below ends
        // without a match.
        size_t into = batches.size();
        // Searches from the newest batch back. After a panel and a glyph upon it, a second panel
        // elsewhere passes the glyph batch and joins the first panel; one lying over the glyph
        // stops there and starts a third batch, so it still covers the glyph.
        for (size_t b = batches.size(); b-- > 0;) {
            const Batch& batch = batches[b];
            if (batch.variant == bounds.variant) {
                into = b;
                break;
            }
            // Comparisons are strict, so quads that merely share an edge do not overlap. A batch's
            // box also spans the gaps between its quads, which can split batches needlessly but
            // never puts overlapping quads in the wrong order.
            const bool overlaps = batch.x0 < bounds.x1 && bounds.x0 < batch.x1 &&
                                  batch.y0 < bounds.y1 && bounds.y0 < batch.y1;
            if (overlaps) break;
        }
        if (into == batches.size()) {
            batches.push_back(bounds);
        } else {
            Batch& batch = batches[into];
            // The box must grow with each quad that joins, or later quads would be tested against
            // too small an area and could slip beneath this one.
            batch.x0 = std::min(batch.x0, bounds.x0);
            batch.x1 = std::max(batch.x1, bounds.x1);
            batch.y0 = std::min(batch.y0, bounds.y0);
            batch.y1 = std::max(batch.y1, bounds.y1);
        }
        ++batches[into].count;
        batchOf[quad] = static_cast<uint32_t>(into);
    }
    size_t first = 0;
    for (Batch& batch : batches) {
        // Counts become starting places: 3, 2 and 4 quads start at 0, 3 and 5. Each count then
        // restarts from 0 to serve as the write position below, and ends at its old value.
        batch.first = first;
        first += batch.count;
        batch.count = 0;
    }
    sorted.resize(vertices.size());
    for (size_t quad = 0; quad < quads; ++quad) {
        Batch& batch = batches[batchOf[quad]];
        // Quads are copied in recorded order, so those that overlap within one batch also blend as
        // recorded.
        std::copy_n(&vertices[quad * 4], 4, &sorted[(batch.first + batch.count) * 4]);
        ++batch.count;
    }
}

void InterfacePass::draw(const Draw2D& drawing, TextAtlas& atlas, PictureAtlas& pictures, int width,
                         int height, DrawCounter& counter) {
    // Both uploads come before the check for an empty drawing, so texels packed in a frame without
    // quads still reach their textures. They bind to whichever texture unit is active, which is
    // why both textures are bound again below.
    glyphTexture.upload(atlas.texels(), TextAtlas::kSize, atlas.dirtyFirstRow(),
                        atlas.dirtyLastRow());
    atlas.markUploaded();
    pictureTexture.upload(pictures.texels(), PictureAtlas::kSize, pictures.dirtyFirstRow(),
                          pictures.dirtyLastRow());
    pictures.markUploaded();
    const auto& vertices = drawing.vertices();
    if (vertices.empty()) return;
    const size_t quads = vertices.size() / 4;
    ensureQuadCapacity(quads);

    gatherBatches(vertices);

    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is set here for the
    // upload. Giving the whole buffer new contents lets the driver hand out fresh storage instead
    // of waiting for the previous frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted.size() * sizeof(Vertex2D)),
                 sorted.data(), GL_STREAM_DRAW);
    glViewport(0, 0, width, height);
    // Quads all lie at depth 0 and are layered by drawing order alone.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so coverage builds up in the target: 0.5 over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Until a picture is packed no quad samples the pictures: nothing to bind.
    if (pictureTexture.texture != 0) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, pictureTexture.texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture.texture);
    glBindVertexArray(vertexArray);
    for (const Batch& batch : batches) {
        const GlProgram& program = variant(batch.variant);
        program.use();
        // Uniforms belong to a program, so each variant needs its own values. A variant that does
        // not use a name gets location -1, which glUniform calls ignore.
        glUniform2f(program.uniform("uScreen"), static_cast<float>(width),
                    static_cast<float>(height));
        glUniform1i(program.uniform("uAtlas"), 0);
        glUniform1f(program.uniform("uAtlasStretch"), glyphTexture.stretch(TextAtlas::kSize));
        glUniform1f(program.uniform("uPicturesStretch"),
                    pictureTexture.stretch(PictureAtlas::kSize));
        glUniform1i(program.uniform("uPictures"), 1);
        // The last argument is an offset in bytes into the index buffer: a batch starting at quad
        // 3 skips 18 indices, or 72 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.first * 6 * sizeof(uint32_t)));
        ++counter.calls;
    }
    glBindVertexArray(0);
    // Blending is switched off again, but the depth test and face culling stay off, so a pass that
    // needs them must enable them.
    glDisable(GL_BLEND);
}

}  // namespace engine
