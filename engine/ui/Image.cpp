#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/SceneObject.h"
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
    if (name.empty()) return Shape2D::Rectangle;
    for (const SpriteName& known : kSprites) {
        if (known.name == name) return known.shape;
    }
    return std::nullopt;
}

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Shape2D Image::shape(Interface& ui) {
    const std::string& name = substituteSprite.empty() ? sprite : substituteSprite;
    if (resolved && name == resolvedName) return resolvedShape;
    resolvedName = name;
    resolved = true;
    const std::optional<Shape2D> known = spriteShape(name);
    resolvedShape = known.value_or(Shape2D::Rectangle);
    if (!known) ui.warnOnce("sprite", name, object().path());
    return resolvedShape;
}

void Image::draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) {
    Rect drawn = area;
    if (preserveAspect) {
        const float side = std::min(area.width, area.height);
        drawn = Rect{area.x + (area.width - side) * 0.5f, area.y + (area.height - side) * 0.5f,
                     side, side};
    }
    ShapeStyle style;
    style.color = tinted();
    style.cornerRadius = cornerRadius * scale;
    style.rotationDegrees = rotation;
    style.fill = fillMethod;
    style.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    style.fillFromEnd = fillFromEnd;
    draw.shape(shape(ui), drawn, style);
}

void Image::validate(std::vector<std::string>& problems) const {
    for (const std::string* name : {&sprite, &substituteSprite}) {
        if (!name->empty() && !spriteShape(*name))
            problems.push_back("no sprite named '" + *name +
                               "' (rect, rounded, circle, star, padlock, arrow)");
    }
    if (fillAmount < 0.0f || fillAmount > 1.0f)
        problems.push_back("fillAmount must lie between 0 and 1");
}

}  // namespace engine
