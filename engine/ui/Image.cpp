/*
 * Turns a sprite name into a drawn shape or a picture file and records it into the drawing. Each
 * draw first goes through shape(), which refreshes resolvedName; that name then decides whether
 * picture() is asked for a file, and the shape is the fallback when it finds none. Both lookups
 * keep their last answer until the name changes. spriteProblem() applies the same naming rules
 * ahead of drawing, for validation.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Interface.h"

namespace engine {

namespace {

struct SpriteName {
    std::string_view name;
    Shape2D shape;
};

constexpr std::array<SpriteName, 6> kSprites{{
    {"rect", Shape2D::Rectangle},
    {"rounded", Shape2D::RoundedRectangle},
    {"circle", Shape2D::Circle},
    {"star", Shape2D::Star},
    {"padlock", Shape2D::Padlock},
    {"arrow", Shape2D::Arrow},
}};

}  // namespace

std::optional<Shape2D> spriteShape(std::string_view name) {
    // An empty name counts as known, so an unset substituteSprite passes validate().
    if (name.empty()) return Shape2D::Rectangle;
    for (const SpriteName& known : kSprites) {
        if (known.name == name) return known.shape;
    }
    return std::nullopt;
}

bool isPictureName(std::string_view name) { return name.find('/') != std::string_view::npos; }

std::filesystem::path pictureFile(const std::filesystem::path& assets, std::string_view name) {
    return assets / (std::string(name) + ".png");
}

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Shape2D Image::shape(Interface& ui) {
    const std::string& name = substituteSprite.empty() ? sprite : substituteSprite;
    if (resolved && name == resolvedName) return resolvedShape;
    resolvedName = name;
    resolved = true;
    const std::optional<Shape2D> known = spriteShape(name);
    resolvedShape = known.value_or(Shape2D::Rectangle);
    // A picture name has no shape either, but picture() reports that one, since only the lookup
    // tells whether it can be read.
    if (!known && !isPictureName(name)) ui.warnOnce("sprite", name, object().path());
    return resolvedShape;
}

const std::optional<Picture>& Image::picture(Draw2D& draw, const std::string& name, Interface& ui) {
    // A failed lookup is remembered as well, so a missing file is not searched for on each draw.
    // Another Draw2D or another name starts a new lookup.
    if (pictureDrawing == &draw && pictureName == name) return pictureFound;
    pictureDrawing = &draw;
    pictureName = name;
    // Cleared first, so that without a SceneManager the previous name's picture is not returned
    // for the new one.
    pictureFound.reset();
    if (const SceneManager* scenes = world().services().scenes)
        pictureFound = draw.findPicture(pictureFile(scenes->assetsFolder(), name).string());
    if (!pictureFound) ui.warnOnce("picture", name, object().path());
    return pictureFound;
}

void Image::draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) {
    Rect drawn = area;
    if (preserveAspect) {
        // An area 200 x 100 at (10, 20) gives side 100, drawn at (60, 20).
        const float side = std::min(area.width, area.height);
        drawn = Rect{area.x + (area.width - side) * 0.5f, area.y + (area.height - side) * 0.5f,
                     side, side};
    }
    ShapeStyle style;
    style.color = tinted();
    style.cornerRadius = cornerRadius * scale;
    style.rotationDegrees = rotation;
    style.fill = fillMethod;
    // fillAmount is public and can be set past setFillAmount(), so the range is enforced again
    // here.
    style.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    style.fillFromEnd = fillFromEnd;
    // Must run before resolvedName is read below, as this call brings it up to date with the
    // current sprite names.
    const Shape2D drawnShape = shape(ui);
    if (isPictureName(resolvedName)) {
        if (const std::optional<Picture>& found = picture(draw, resolvedName, ui)) {
            draw.picture(*found, drawn, style);
            return;
        }
    }
    draw.shape(drawnShape, drawn, style);
}

std::string spriteProblem(World& world, const std::string& name) {
    if (spriteShape(name)) return {};
    if (!isPictureName(name)) {
        return "no sprite named '" + name +
               "' (rect, rounded, circle, star, padlock, arrow, or a picture file such as "
               "thumbnails/desert01)";
    }
    // Without the assets at hand (a scene built in code) there is nothing to look in.
    const SceneManager* scenes = world.services().scenes;
    if (scenes == nullptr) return {};
    const std::filesystem::path file = pictureFile(scenes->assetsFolder(), name);
    if (std::filesystem::is_regular_file(file)) return {};
    return "no picture file '" + file.string() + "' for sprite '" + name + "'";
}

void Image::validate(std::vector<std::string>& problems) const {
    for (const std::string* name : {&sprite, &substituteSprite}) {
        std::string problem = spriteProblem(world(), *name);
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
    // Catches values written straight to the field; setFillAmount() clamps its own.
    if (fillAmount < 0.0f || fillAmount > 1.0f)
        problems.push_back("fillAmount must lie between 0 and 1");
}

}  // namespace engine
