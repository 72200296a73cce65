#pragma once
// A picture filling its element: one of the game's drawn sprites ("rect",
// "rounded", "circle", "star", "padlock", "arrow") or a picture file, in a colour,
// optionally shown only in part (gauges, count-down rings). substituteSprite, when
// set, is drawn instead of sprite (a locked level shows the padlock).
//
// A sprite name holding a '/' names a picture file: "thumbnails/desert01" is
// assets/thumbnails/desert01.png, read once by the renderer and stretched over the
// element (with the rounded corners of cornerRadius). A scene naming a picture file
// that does not exist fails its check. An unknown sprite name, or a picture that
// cannot be read, is logged once and drawn as "rect".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class World;

class Image : public Graphic {
public:
    std::string sprite = "rect";
    std::string substituteSprite;  // empty: none
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;      // 0..1
    bool fillFromEnd = false;     // horizontal from the right, vertical from the top,
                                  // radial anticlockwise
    float rotation = 0.0f;        // degrees, clockwise on screen (arrows)
    float cornerRadius = 12.0f;   // canvas units, "rounded" and pictures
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
    // The picture file drawn for `name`, read through `draw` once.
    const std::optional<Picture>& picture(Draw2D& draw, const std::string& name, Interface& ui);

    // Last resolved name and its shape, so steady frames compare instead of parse.
    std::string resolvedName;
    Shape2D resolvedShape = Shape2D::Rectangle;
    bool resolved = false;
    // Last picture file looked up, and through which drawing.
    std::string pictureName;
    const Draw2D* pictureDrawing = nullptr;
    std::optional<Picture> pictureFound;
};

// True when a sprite name names a picture file rather than a drawn shape.
bool isPictureName(std::string_view name);
// The PNG file a picture name stands for, under the assets folder.
std::filesystem::path pictureFile(const std::filesystem::path& assets, std::string_view name);
// What is wrong with a sprite name in this world: empty for a drawn shape, or a
// picture file that exists under the world's assets (or when the world has no
// assets to look in).
std::string spriteProblem(World& world, const std::string& name);

// The shape drawn for a sprite name; empty for names the game has no sprite for.
std::optional<Shape2D> spriteShape(std::string_view name);

}  // namespace engine
