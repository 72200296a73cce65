/*
 * Records interface drawing as quads of four vertices, in call order, for the renderer to read
 * through vertices(). Shapes, pictures and glyphs all go through addQuad, which stores the style,
 * kind and clip rectangle in the vertices themselves, so quads of different kinds can share one
 * batch. Text is laid out here line by line with advances and kerning from the text atlas, and
 * measureText follows the same steps so that its sizes agree. clear empties both the recording and
 * the clip stack.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PictureAtlas.h"
#include "engine/render/TextAtlas.h"

namespace engine {

namespace {

// Shape codes the interface shader reads; glyphs sample the text atlas.
constexpr float kGlyphKind = 6.0f;
// The Shape2D values take 0 to 5 and share this number range, so a new shape there would collide
// with the glyph and picture codes.
constexpr float kPictureKind = 7.0f;
// Added to a FillMethod value, which is at most 3, so method and direction can be told apart:
// Radial is 3, and 7 from the end.
constexpr float kFromEndFlag = 4.0f;
// Reaches a million pixels each way, so vertices have a usable clip rectangle even when none was
// pushed.
constexpr Rect kNoClip{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};

// Clamping first matters: 1.2 would come to 306 and wrap to 50 in a byte. Rounding makes 0.5 into
// 128.
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width),
                y1 = std::min(a.y + a.height, b.y + b.height);
    // Areas that do not overlap give zero size, not a negative one: 0..100 with 150..200 gives x
    // 150 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The atlases are held by reference and must outlive this object. The reserve covers 1024 quads
// before the first reallocation.
Draw2D::Draw2D(TextAtlas& textAtlas, PictureAtlas& pictureAtlas)
    : atlas(textAtlas), pictures(pictureAtlas) {
    recorded.reserve(4096);
    clips.reserve(16);
}

void Draw2D::clear() {
    recorded.clear();
    clips.clear();
}

Rect Draw2D::currentClip() const { return clips.empty() ? kNoClip : clips.back(); }

// Stores the intersection with the clip below it, so the top entry alone is the full restriction
// and a nested clip cannot widen its parent.
void Draw2D::pushClip(const Rect& area) { clips.push_back(intersect(currentClip(), area)); }

void Draw2D::popClip() {
    if (!clips.empty()) clips.pop_back();
}

// Appends four vertices, or none when nothing would show. Rotation turns the corners about the
// area's centre, while localX and localY keep the unrotated position. Everything apart from
// position and u, v is the same at the four corners.
void Draw2D::addQuad(const Rect& area, float kind, const ShapeStyle& style, const Rect& uv) {
    if (area.width <= 0.0f || area.height <= 0.0f || style.color.a <= 0.0f) return;
    if (style.fill != FillMethod::None && style.fillAmount <= 0.0f) return;
    const float halfWidth = area.width * 0.5f, halfHeight = area.height * 0.5f;
    const float centreX = area.x + halfWidth, centreY = area.y + halfHeight;
    const float angle = glm::radians(style.rotationDegrees);
    const float cosA = std::cos(angle), sinA = std::sin(angle);
    // Taken at recording time, so later pushClip and popClip calls leave this quad alone.
    const Rect clip = currentClip();
    const float fillCode =
        static_cast<float>(style.fill) + (style.fillFromEnd ? kFromEndFlag : 0.0f);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corner) {
        const float localX = c[0] * halfWidth, localY = c[1] * halfHeight;
        Vertex2D v{};
        // Clockwise on screen, whose y axis points down.
        v.x = centreX + localX * cosA - localY * sinA;
        v.y = centreY + localX * sinA + localY * cosA;
        v.localX = localX;
        v.localY = localY;
        v.halfWidth = halfWidth;
        v.halfHeight = halfHeight;
        v.u = c[0] < 0 ? uv.x : uv.x + uv.width;
        v.v = c[1] < 0 ? uv.y : uv.y + uv.height;
        v.kind = kind;
        // At most half the shorter side: a 100 by 20 area asked for radius 30 gets 10.
        v.cornerRadius = std::min(style.cornerRadius, std::min(halfWidth, halfHeight));
        v.fillMethod = fillCode;
        v.fillAmount = std::clamp(style.fillAmount, 0.0f, 1.0f);
        v.clipX0 = clip.x;
        v.clipY0 = clip.y;
        v.clipX1 = clip.x + clip.width;
        v.clipY1 = clip.y + clip.height;
        v.r = toByte(style.color.r);
        v.g = toByte(style.color.g);
        v.b = toByte(style.color.b);
        v.a = toByte(style.color.a);
        recorded.push_back(v);
    }
}

void Draw2D::shape(Shape2D kind, const Rect& area, const ShapeStyle& style) {
    addQuad(area, static_cast<float>(kind), style, Rect{});
}

void Draw2D::rect(const Rect& area, const Color& color) {
    ShapeStyle style;
    style.color = color;
    shape(Shape2D::Rectangle, area, style);
}

void Draw2D::roundedRect(const Rect& area, float cornerRadius, const Color& color) {
    ShapeStyle style;
    style.color = color;
    style.cornerRadius = cornerRadius;
    shape(Shape2D::RoundedRectangle, area, style);
}

void Draw2D::circle(const Vec2& centre, float radius, const Color& color) {
    // A radius of zero or less makes an empty area, which addQuad drops.
    ShapeStyle style;
    style.color = color;
    shape(Shape2D::Circle, Rect{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
          style);
}

std::optional<Picture> Draw2D::findPicture(const std::string& file) { return pictures.find(file); }

void Draw2D::picture(const Picture& shown, const Rect& area, const ShapeStyle& style) {
    addQuad(area, kPictureKind, style, shown.uv);
}

namespace {

// Width in pixels of one line of text, with kerning.
float lineWidth(TextAtlas& atlas, std::string_view line, FontFace face, int size) {
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const char32_t codepoint = nextCodepoint(line, at);
        if (previous) width += atlas.kerning(face, size, previous, codepoint);
        width += atlas.glyph(face, size, codepoint).advance;
        previous = codepoint;
    }
    return width;
}

// Agrees with the line loops below: "" counts as one line and "a\n" as two.
int lineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

Vec2 Draw2D::measureText(std::string_view utf8, float size, FontFace face) {
    // Resolved once for the whole text, so its lines share one font and text picks the same one
    // for the same string.
    face = atlas.resolve(utf8, face);
    const int pixels = static_cast<int>(std::lround(size));
    float widest = 0.0f;
    // The <= lets a final '\n' yield its empty last line: in "ab\n" the second pass starts at 3,
    // equal to the size. Without a further '\n', end becomes the size and start moves past it,
    // which ends the loop.
    for (size_t start = 0; start <= utf8.size();) {
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, lineWidth(atlas, utf8.substr(start, end - start), face, pixels));
        start = end + 1;
    }
    return {widest, atlas.metrics(face, pixels).lineHeight * static_cast<float>(lineCount(utf8))};
}

bool Draw2D::hasAllGlyphs(std::string_view utf8, FontFace face) {
    face = atlas.resolve(utf8, face);
    for (size_t at = 0; at < utf8.size();) {
        const char32_t codepoint = nextCodepoint(utf8, at);
        if (codepoint == '\n' || codepoint == ' ') continue;
        // Asked at a fixed 16 pixels, since the caller gives no size.
        if (!atlas.provides(face, 16, codepoint)) return false;
    }
    return true;
}

// The area only positions the text; longer lines and taller blocks run over its edges unless the
// caller pushes a clip.
void Draw2D::text(std::string_view utf8, const Rect& area, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.0f) return;
    const FontFace face = atlas.resolve(utf8, style.face);
    const int pixels = static_cast<int>(std::lround(style.size));
    const float lineHeight = atlas.metrics(face, pixels).lineHeight;
    const float blockHeight = lineHeight * static_cast<float>(lineCount(utf8));
    float top = area.y;
    // Two lines of 20 pixels in an area at y 100 and 50 high start at 100 + (50 - 40) / 2 = 105. A
    // block taller than the area sticks out equally above and below.
    if (style.verticalAlign == TextVerticalAlign::Middle) top += (area.height - blockHeight) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top += area.height - blockHeight;
    top = std::round(top);

    ShapeStyle ink;
    ink.color = style.color;
    for (size_t start = 0; start <= utf8.size(); top += lineHeight) {
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        float pen = area.x;
        if (style.align != TextAlign::Left) {
            // Negative when the line is wider than the area, which moves the start left of it.
            const float slack = area.width - lineWidth(atlas, line, face, pixels);
            pen += style.align == TextAlign::Center ? slack * 0.5f : slack;
        }
        // Starts the line on a whole pixel so that centring does not put it on a half one.
        pen = std::round(pen);
        char32_t previous = 0;
        for (size_t at = 0; at < line.size();) {
            const char32_t codepoint = nextCodepoint(line, at);
            if (previous) pen += atlas.kerning(face, pixels, previous, codepoint);
            const Glyph& g = atlas.glyph(face, pixels, codepoint);
            // Glyphs without pixels, such as a space, add no quad but still move the pen.
            if (g.width > 0) {
                addQuad(Rect{pen + g.offsetX, top + g.offsetY, static_cast<float>(g.width),
                             static_cast<float>(g.height)},
                        kGlyphKind, ink, Rect{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0});
            }
            pen += g.advance;
            previous = codepoint;
        }
    }
}

}  // namespace engine
