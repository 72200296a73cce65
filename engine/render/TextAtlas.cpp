#include "engine/render/TextAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;
constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never bleeds

uint64_t glyphKey(FontFace face, int size, char32_t codepoint) {
    return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(size) << 24) |
           static_cast<uint64_t>(codepoint);
}

int clampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

}  // namespace

char32_t nextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += length;
    return codepoint;
}

TextAtlas::TextAtlas() {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    fonts.reserve(16);
    glyphs.reserve(4096);
    // Fail here, with the file named, rather than at the first label.
    for (FontFace face : {FontFace::Latin, FontFace::Cjk}) {
        if (!font(face, 16)) {
            for (auto& entry : fonts) TTF_CloseFont(entry.font);
            fonts.clear();
            TTF_Quit();
            throw std::runtime_error(std::string("cannot open font ") +
                                     (face == FontFace::Latin ? kLatinFontPath : kCjkFontPath));
        }
    }
}

TextAtlas::~TextAtlas() {
    for (auto& entry : fonts) TTF_CloseFont(entry.font);
    TTF_Quit();
}

TTF_Font* TextAtlas::font(FontFace face, int pixelSize) {
    if (face == FontFace::Auto) face = FontFace::Latin;
    pixelSize = clampSize(pixelSize);
    for (const auto& entry : fonts) {
        if (entry.face == face && entry.size == pixelSize) return entry.font;
    }
    // WenQuanYi is a collection; face 0 is Micro Hei (with Latin glyphs too).
    TTF_Font* opened = face == FontFace::Cjk ? TTF_OpenFontIndex(kCjkFontPath, pixelSize, 0)
                                             : TTF_OpenFont(kLatinFontPath, pixelSize);
    if (opened) {
        TTF_SetFontKerning(opened, 1);
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        fonts.push_back({face, pixelSize, opened});
    }
    return opened;
}

FontFace TextAtlas::resolve(std::string_view utf8, FontFace requested) {
    if (requested != FontFace::Auto) return requested;
    TTF_Font* latin = font(FontFace::Latin, 16);
    for (size_t at = 0; at < utf8.size();) {
        const char32_t codepoint = nextCodepoint(utf8, at);
        if (codepoint < 0x80) continue;
        if (!latin || !TTF_GlyphIsProvided32(latin, codepoint)) return FontFace::Cjk;
    }
    return FontFace::Latin;
}

bool TextAtlas::provides(FontFace face, int pixelSize, char32_t codepoint) {
    TTF_Font* f = font(face, pixelSize);
    return f && TTF_GlyphIsProvided32(f, codepoint) != 0;
}

const Glyph& TextAtlas::glyph(FontFace face, int pixelSize, char32_t codepoint) {
    if (face == FontFace::Auto) face = FontFace::Latin;
    pixelSize = clampSize(pixelSize);
    const uint64_t key = glyphKey(face, pixelSize, codepoint);
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    static const Glyph kMissing{};
    TTF_Font* f = font(face, pixelSize);
    if (!f || full) return kMissing;
    Glyph made = rasterise(f, codepoint);
    if (full) return kMissing;  // try again after the atlas is emptied
    return glyphs.emplace(key, made).first->second;
}

Glyph TextAtlas::rasterise(TTF_Font* f, char32_t codepoint) {
    Glyph made;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        made.advance = static_cast<float>(advance);
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return made;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return made;
    SDL_LockSurface(surface);
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<ptrdiff_t>(y) * surface->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    // Trim to the inked pixels: the surface spans the whole line height.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    int atX = 0, atY = 0;
    if (right >= left && reserve(right - left + 1, bottom - top + 1, atX, atY)) {
        made.width = right - left + 1;
        made.height = bottom - top + 1;
        // The single-glyph surface starts at the glyph's left bearing when it is negative.
        made.offsetX = left + std::min(minX, 0);
        made.offsetY = top;
        coverRows(atY + made.height + kPadding);
        for (int y = 0; y < made.height; ++y) {
            for (int x = 0; x < made.width; ++x) {
                coverage[static_cast<size_t>(atY + y) * kSize + atX + x] =
                    alphaAt(left + x, top + y);
            }
        }
        const float texel = 1.0f / kSize;
        made.u0 = atX * texel;
        made.v0 = atY * texel;
        made.u1 = (atX + made.width) * texel;
        made.v1 = (atY + made.height) * texel;
        dirtyFirst = dirtyFirst == dirtyLast ? atY : std::min(dirtyFirst, atY);
        dirtyLast = std::max(dirtyLast, atY + made.height);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return made;
}

bool TextAtlas::reserve(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > kSize || height + 2 * kPadding > kSize) return false;
    if (shelfX + width + kPadding > kSize) {
        shelfY += shelfHeight + kPadding;
        shelfX = kPadding;
        shelfHeight = 0;
    }
    if (shelfY + height + kPadding > kSize) {
        full = true;
        return false;
    }
    x = shelfX;
    y = shelfY;
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

float TextAtlas::kerning(FontFace face, int pixelSize, char32_t previous, char32_t codepoint) {
    TTF_Font* f = font(face, pixelSize);
    return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint)) : 0.0f;
}

FontMetrics TextAtlas::metrics(FontFace face, int pixelSize) {
    TTF_Font* f = font(face, pixelSize);
    if (!f) return {};
    return {static_cast<float>(TTF_FontLineSkip(f)), static_cast<float>(TTF_FontAscent(f))};
}

// Rows are held only down to the lowest glyph packed: a window's labels fill a few
// hundred of the atlas's rows, and the rest would be zeros kept for nothing.
void TextAtlas::coverRows(int rows) {
    const size_t texels = static_cast<size_t>(std::min(rows, kSize)) * kSize;
    if (coverage.size() < texels) coverage.resize(texels, 0);
}

void TextAtlas::beginFrame() {
    if (!full) return;
    glyphs.clear();
    std::fill(coverage.begin(), coverage.end(), uint8_t{0});
    shelfX = shelfY = kPadding;
    shelfHeight = 0;
    full = false;
    dirtyFirst = 0;
    dirtyLast = static_cast<int>(coverage.size() / kSize);
}

void TextAtlas::markUploaded() { dirtyFirst = dirtyLast = 0; }

}  // namespace engine
