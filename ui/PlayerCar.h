#pragma once
// The player's car as the HUD and the scorecard see it: its controller behaviour,
// reached through the type registry by the names the car registers
// ("CarUserControl" with "currentState" and "NitrousAmount"), so this folder needs
// no header of the vehicle. An empty PlayerCar (no car in the scene) ignores every
// call and reads as defaults.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

// The car's life states, as the car registers them.
enum class CarLifeState : int { Idle = 0, Alive = 1, Dead = 2, Succeeded = 3, None = 4 };

class PlayerCar {
public:
    PlayerCar() = default;
    // The scene's first CarUserControl on an active object, enabled or not.
    static PlayerCar find(const engine::World& world);

    explicit operator bool() const { return controller.get() != nullptr; }
    engine::Behaviour* behaviour() const { return controller.get(); }

    void setEnabled(bool enabled) const;
    void setState(CarLifeState state) const;
    // The controller's life state; None when there is no car.
    CarLifeState state() const;
    // The controller's nitrous fuel; 0 when there is no car.
    float nitrousAmount() const;

private:
    explicit PlayerCar(engine::Behaviour* found) : controller(found) {}
    engine::Ref<engine::Behaviour> controller;
};

// Calls the registered no-argument method `method` of the scene's first behaviour
// of type `typeName`; false (and nothing called) when either is missing.
bool callOnSceneBehaviour(const engine::World& world, std::string_view typeName,
                          std::string_view method);
