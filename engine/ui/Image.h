#pragma once
// A picture filling its element: one of the game's drawn sprites ("rect",
// "rounded", "circle", "star", "padlock", "arrow") in a colour, optionally shown
// only in part (gauges, count-down rings). substituteSprite, when set, is drawn
// instead of sprite (a locked level shows the padlock). An unknown sprite name is
// logged once and drawn as "rect".

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite = "rect";
    std::string substituteSprite;  // empty: none
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;      // 0..1
    bool fillFromEnd = false;     // horizontal from the right, vertical from the top,
                                  // radial anticlockwise
    float rotation = 0.0f;        // degrees, clockwise on screen (arrows)
    float cornerRadius = 12.0f;   // canvas units, "rounded" only
    bool preserveAspect = false;  // draw in the largest centred square

    // Sprite names in use; unknown names read as "rect".
    void setSprite(const std::string& name) { sprite = name; }
    void setSubstituteSprite(const std::string& name) { substituteSprite = name; }
    void setFillAmount(float amount);

    // The shape drawn for the current sprite names (logging an unknown name once).
    Shape2D shape(Interface& ui);
    void draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) override;
    void validate(std::vector<std::string>& problems) const override;

private:
    // Last resolved name and its shape, so steady frames compare instead of parse.
    std::string resolvedName;
    Shape2D resolvedShape = Shape2D::Rectangle;
    bool resolved = false;
};

// The shape drawn for a sprite name; empty for names the game has no sprite for.
std::optional<Shape2D> spriteShape(std::string_view name);

}  // namespace engine
