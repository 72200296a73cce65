#pragma once
// A text label: UTF-8 text in a font size of canvas units, aligned inside its
// element. font names "DejaVu Sans" (Latin) or "WenQuanYi Micro Hei" (Latin and
// Chinese); empty picks by the text. An unknown font name, or a Latin font asked
// to draw Chinese, is logged once and replaced by the automatic choice.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.0f;  // canvas units per line
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::string font;  // empty: automatic

    void setText(const std::string& value) { text = value; }

    // The font face drawn for the current font name and text.
    FontFace face(Draw2D* draw, Interface& ui) const;
    void draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) override;
    void validate(std::vector<std::string>& problems) const override;
};

}  // namespace engine
