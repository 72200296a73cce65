#pragma once
// Private: glyphs rasterised by SDL2_ttf into one shared coverage texture (the GL
// side uploads it). Glyphs are made on first use and kept; laying out text then
// only looks them up, so steady frames allocate nothing.

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Draw2D.h"

namespace engine {

struct Glyph {
    // Atlas coordinates, 0..1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Bitmap placement relative to the pen position and the top of the line, pixels.
    int offsetX = 0, offsetY = 0, width = 0, height = 0;
    float advance = 0;  // pixels
};

struct FontMetrics {
    float lineHeight = 0;  // pixels between baselines
    float ascent = 0;
};

class TextAtlas {
public:
    static constexpr int kSize = 2048;  // texels per side

    // Opens SDL2_ttf and checks both font files; throws std::runtime_error if absent.
    TextAtlas();
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Font that draws this text: Auto becomes Cjk when DejaVu lacks a character.
    FontFace resolve(std::string_view utf8, FontFace requested);
    bool provides(FontFace face, int pixelSize, char32_t codepoint);
    // Null when the glyph has no pixels (space) or the atlas is full this frame.
    const Glyph& glyph(FontFace face, int pixelSize, char32_t codepoint);
    float kerning(FontFace face, int pixelSize, char32_t previous, char32_t codepoint);
    FontMetrics metrics(FontFace face, int pixelSize);

    // Starts a new frame: a full atlas is emptied here, never while a frame records.
    void beginFrame();

    // Coverage texels, kSize bytes a row, row 0 at v = 0; rows past the last glyph's
    // are not held (they are all zero). Rows [dirtyFirstRow, dirtyLastRow) always are.
    const std::vector<uint8_t>& texels() const { return coverage; }
    // Rows changed since the last markUploaded(), [first, last); empty when clean.
    int dirtyFirstRow() const { return dirtyFirst; }
    int dirtyLastRow() const { return dirtyLast; }
    void markUploaded();

private:
    struct FontKey {
        FontFace face;
        int size;
        TTF_Font* font;
    };
    TTF_Font* font(FontFace face, int pixelSize);
    Glyph rasterise(TTF_Font* font, char32_t codepoint);
    bool reserve(int width, int height, int& x, int& y);
    void coverRows(int rows);

    std::vector<FontKey> fonts;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<uint8_t> coverage;
    // Shelf packer state.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool full = false;
    int dirtyFirst = 0, dirtyLast = 0;
};

// Decodes one UTF-8 code point at `at`, advancing it; bad bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace engine
