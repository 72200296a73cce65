#pragma once
// The parts of the player's car that other folders of the game define (the
// player-car controller, the drive model) and the HUD, reached through the type
// registry by their registered names, fields and methods, so the crash and
// checkpoint behaviours need none of their headers. Everything answers false (or
// nothing) when the type, the instance or the member does not exist.

#include <optional>
#include <string_view>

namespace engine {
class Behaviour;
class Component;
class GameObject;
class World;
}  // namespace engine

// The car's life states as the controller numbers them.
namespace car_state {
inline constexpr int kIdle = 0;
inline constexpr int kAlive = 1;
inline constexpr int kDead = 2;
}  // namespace car_state

// The behaviour of type `typeName` on `car` itself, else the scene's first one.
engine::Behaviour* findCarPart(const engine::GameObject& car, std::string_view typeName);
// The player-car controller of `car` (or of the scene).
engine::Behaviour* findCarUserControl(const engine::GameObject& car);

// Whole-number (or enumeration) field of a component.
std::optional<int> intField(const engine::Component& part, std::string_view field);
bool setIntField(engine::Component& part, std::string_view field, int value);
bool setFloatField(engine::Component& part, std::string_view field, float value);
// Calls the registered method `method` (no argument) of `part`.
bool callNamedMethod(engine::Component& part, std::string_view method);

// Hides the HUD of the scene; does nothing while the scene has none.
void hideHud(const engine::World& world);
