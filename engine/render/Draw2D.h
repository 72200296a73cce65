#pragma once
// Interface drawing in screen pixels (origin top-left, y down), batched into one
// draw call per frame: shapes that stand in for sprites, pictures from PNG files,
// fill amounts, text.
// Everything recorded between Renderer::beginFrame and endFrame is drawn on top of
// the 3D image, in the order it was recorded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextAtlas;
class PictureAtlas;

// Axis-aligned rectangle in screen pixels; (x, y) is the top-left corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const Rect&) const = default;
};

// Shapes drawn with smooth (anti-aliased) edges, each filling its rectangle.
enum class Shape2D : uint8_t {
    Rectangle,
    RoundedRectangle,  // corner radius from ShapeStyle::cornerRadius
    Circle,            // ellipse inscribed in the rectangle
    Star,              // five points, one pointing up
    Padlock,           // closed lock: shackle on top, body below
    Arrow,             // pointing right (+x); rotate for the other directions
};

// How much of a shape is shown, for gauges and count-downs.
enum class FillMethod : uint8_t {
    None,        // whole shape
    Horizontal,  // from the left edge (or the right edge with fillFromEnd)
    Vertical,    // from the bottom edge (or the top edge with fillFromEnd)
    Radial,      // clockwise from 12 o'clock (anticlockwise with fillFromEnd)
};

struct ShapeStyle {
    Color color;
    float cornerRadius = 0.0f;     // pixels, RoundedRectangle only
    float rotationDegrees = 0.0f;  // clockwise on screen, about the rectangle's centre
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    bool fillFromEnd = false;
};

// A picture file packed for drawing; found through Draw2D::findPicture.
struct Picture {
    Rect uv;                    // place in the renderer's pictures, 0..1
    int width = 0, height = 0;  // pixels of the file
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

// Font of a text. Auto picks WenQuanYi Micro Hei when the text holds a character
// DejaVu Sans lacks (Chinese), DejaVu Sans otherwise.
enum class FontFace : uint8_t { Auto, Latin, Cjk };

struct TextStyle {
    float size = 24.0f;  // pixels per line of the font (point size at 72 dpi)
    Color color;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    FontFace face = FontFace::Auto;
};

// One corner of a recorded quad. Private to the renderer; public only so the batch
// can be stored without indirection.
struct Vertex2D {
    float x, y;            // screen pixels
    float localX, localY;  // pixels from the shape's centre, before rotation
    float halfWidth, halfHeight;
    float u, v;  // glyph atlas coordinates
    float kind, cornerRadius, fillMethod, fillAmount;
    float clipX0, clipY0, clipX1, clipY1;
    uint8_t r, g, b, a;
};

class Draw2D {
public:
    Draw2D(TextAtlas& atlas, PictureAtlas& pictures);
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    // Draws a shape filling `area` (the sprite of an image widget).
    void shape(Shape2D kind, const Rect& area, const ShapeStyle& style);
    void rect(const Rect& area, const Color& color);
    void roundedRect(const Rect& area, float cornerRadius, const Color& color);
    // Circle of `radius` pixels about `centre` (screen pixels).
    void circle(const Vec2& centre, float radius, const Color& color);

    // The picture of a PNG file, read once; nothing when it cannot be read.
    std::optional<Picture> findPicture(const std::string& file);
    // Draws `picture` stretched over `area`, multiplied by the style's colour, with
    // the style's rounded corners, rotation and fill.
    void picture(const Picture& picture, const Rect& area, const ShapeStyle& style);

    // Draws UTF-8 text aligned inside `area`; lines break at '\n' only.
    void text(std::string_view utf8, const Rect& area, const TextStyle& style);
    // Width and height in pixels the text would take at `size` pixels.
    Vec2 measureText(std::string_view utf8, float size, FontFace face = FontFace::Auto);
    // True when the font the text would use has a glyph for every character.
    bool hasAllGlyphs(std::string_view utf8, FontFace face = FontFace::Auto);

    // Restricts later drawing to `area` intersected with the current clip rectangle.
    void pushClip(const Rect& area);
    void popClip();

    // Called by the renderer.
    void clear();
    const std::vector<Vertex2D>& vertices() const { return recorded; }
    int quadCount() const { return static_cast<int>(recorded.size() / 4); }

private:
    void addQuad(const Rect& area, float kind, const ShapeStyle& style, const Rect& uv);
    Rect currentClip() const;

    TextAtlas& atlas;
    PictureAtlas& pictures;
    std::vector<Vertex2D> recorded;
    std::vector<Rect> clips;
};

}  // namespace engine
