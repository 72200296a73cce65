#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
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

void Image::setFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Shape2D Image::shape(Interface& ui) {
    const std::string& name = overrideSprite.empty() ? sprite : overrideSprite;
    if (resolved && name == resolvedName)
        return resolvedShape;
    resolvedName = name;
    resolved = true;
    resolvedShape = Shape2D::Rectangle;
    if (name.empty())
        return resolvedShape;
    const auto known = std::find_if(kSprites.begin(), kSprites.end(),
                                    [&](const SpriteName& s) { return s.name == name; });
    if (known != kSprites.end())
        resolvedShape = known->shape;
    else
        ui.warnOnce("sprite", name, gameObject().path());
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

}  // namespace engine
