#pragma once
// The autopilot: an input source that drives the two virtual axes from what the car
// can sense (its speed, its pitch and pitch rate, its wheels' ground contact, rays
// cast below and ahead), as a player holding the pedals and tilt buttons would.
// Throttle on the ground; in the air it tilts the car to match the ground it will
// land on; when the car is stuck it backs off and tries again. It never moves the
// car itself. When the fail panel offers to continue, it presses that button
// through the interface, as a player would. Started at the splash, it also goes
// through the menus to a level and back (see MenuPilot).

#include <cstddef>
#include <optional>
#include <vector>

#include "app/MenuPilot.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "vehicle/PlayerCar.h"

namespace engine {
class Button;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace app {

class Autopilot : public engine::InputDriver {
public:
    // `throughMenus`: the run starts at the splash, and the autopilot picks the level.
    explicit Autopilot(bool throughMenus = false);

    void drive(engine::World& world, float& horizontal, float& vertical) override;

    // Whether it went back to the menu from a finished level's scorecard, and the menu
    // scene is up: the end of a run through the menus.
    bool backAtMenu(const engine::World& world) const;

private:
    // The player's car, either kind, once it is spawned.
    PlayerCar* findCar(engine::World& world);
    float pitchInput(engine::World& world, const engine::Rigidbody& body,
                     const engine::Transform& carTransform) const;
    // Presses and, a frame later, releases the continue button when it is up.
    void pressContinue(engine::World& world);
    // The buttons of the world, in the order a look-up by type gives them, gathered
    // again only when objects were made or freed since: a car that crashes often
    // would otherwise have every object of the level searched each frame it waits.
    const std::vector<engine::Ref<engine::Button>>& worldButtons(const engine::World& world);

    std::optional<MenuPilot> menus;
    PlayerCarRef car;
    double stuckSince = -1.0;    // game time the car stopped making progress, seconds
    double reverseUntil = -1.0;  // game time until which it backs up, seconds
    bool pressing = false;       // the pointer is down on the continue button
    std::vector<engine::Ref<engine::Button>> buttons;
    size_t objectsWhenGathered = 0;
    engine::Ref<engine::SceneObject> lastObjectWhenGathered;  // the newest object then
};

}  // namespace app
