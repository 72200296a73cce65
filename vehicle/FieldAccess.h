#pragma once
// Reaching fields and methods of behaviours that other folders of the game (or the
// effects module) define, through the type registry, so this folder needs none of
// their headers: the follow camera's target, a trail's colour, the HUD's methods.
// Every function answers false (or nothing) when the type has no such member.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

// Points the registered reference field `field` of `target` at `value`.
bool setReferenceField(engine::Component& target, std::string_view field,
                       engine::SceneObject* value);
// The first component of `object` whose type registers a colour field `field`.
engine::Component* componentWithField(const engine::SceneObject& object, std::string_view field);
std::optional<engine::Color> colorField(const engine::Component& target, std::string_view field);
bool setColorField(engine::Component& target, std::string_view field, const engine::Color& value);
// Calls the registered method `method` (no argument) of `target`.
bool callMethodByName(engine::Component& target, std::string_view method);
