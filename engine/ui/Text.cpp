/*
 * Draws a label by converting its settings into a TextStyle and handing that to Draw2D. The font
 * name is looked up in a small table on each draw, and face() falls back to the automatic face
 * when the name is unknown or the Latin face lacks glyphs for the text. validate uses the same
 * lookup, so the names it accepts are the ones drawing knows.
 */
#include "engine/ui/Text.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Interface.h"

namespace engine {

namespace {

struct FontName {
    std::string_view name;
    FontFace face;
};

// The empty name is a real entry, so an unset font counts as known and causes no warning.
constexpr std::array<FontName, 5> kFonts{{
    {"", FontFace::Auto},
    {"DejaVu Sans", FontFace::Latin},
    {"DejaVuSans", FontFace::Latin},
    {"WenQuanYi Micro Hei", FontFace::Cjk},
    {"wqy-microhei", FontFace::Cjk},
}};

struct Alignment {
    TextAlign horizontal;
    TextVerticalAlign vertical;
};

Alignment alignmentOf(TextAnchor anchor) {
    // Relies on TextAnchor running row by row, three to a row: LowerLeft is 6, so 6 % 3 = 0 picks
    // Left and 6 / 3 = 2 picks Bottom. A value outside 0 to 8 would index past the arrays, so it
    // is centred instead.
    const int index = static_cast<int>(anchor);
    if (index < 0 || index > 8) return {TextAlign::Center, TextVerticalAlign::Middle};
    constexpr TextAlign columns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    constexpr TextVerticalAlign rows[] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                          TextVerticalAlign::Bottom};
    return {columns[index % 3], rows[index / 3]};
}

// Matches exactly, case included. An empty result means an unknown name, which callers must tell
// apart from a known name that maps to Auto.
std::optional<FontFace> faceNamed(std::string_view name) {
    for (const FontName& entry : kFonts) {
        if (entry.name == name) return entry.face;
    }
    return std::nullopt;
}

}  // namespace

// A null draw skips the glyph check, so a Latin name then yields Latin whatever the text holds.
FontFace Text::face(Draw2D* draw, Interface& ui) const {
    const std::optional<FontFace> named = faceNamed(font);
    const FontFace chosen = named.value_or(FontFace::Auto);
    if (!named) {
        ui.warnOnce("font", font, object().path());
        return FontFace::Auto;
    }
    // DejaVu draws boxes for Chinese: the automatic choice has the glyphs.
    if (chosen == FontFace::Latin && draw != nullptr && !draw->hasAllGlyphs(text, chosen)) {
        ui.warnOnce("font without the text's glyphs", font, object().path());
        return FontFace::Auto;
    }
    return chosen;
}

void Text::draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) {
    if (text.empty()) return;
    const Alignment placement = alignmentOf(alignment);
    TextStyle style;
    // Canvas units become screen pixels here: fontSize 24 at scale 1.5 draws at 36.
    style.size = fontSize * scale;
    style.color = tinted();
    style.align = placement.horizontal;
    style.verticalAlign = placement.vertical;
    style.face = face(&draw, ui);
    draw.text(text, area, style);
}

void Text::validate(std::vector<std::string>& problems) const {
    if (!faceNamed(font))
        problems.push_back("no font named '" + font + "' (DejaVu Sans, WenQuanYi Micro Hei)");
    if (fontSize <= 0.0f) problems.push_back("fontSize must be above 0");
}

}  // namespace engine
