#pragma once
// The player's car as the HUD, the cameras and the run report see it, whichever
// controller drives it (the drive-model car or the raycast car): its life state, its
// controls, its run's coins and nitrous, and whether it touches the ground. The car is
// the active object tagged "Player"; its controller implements this role.

#include <cstdint>

#include "core/LevelRoles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/PlayerStates.h"

namespace engine {
class World;
}

class PlayerCar : public PlayerCarRole {
public:
    // The behaviour that drives the car: disabled, the car takes no input.
    virtual engine::Behaviour& controls() = 0;
    virtual PlayerStates lifeState() const = 0;
    virtual void setLifeState(PlayerStates state) = 0;
    // Nitrous fuel left, as the HUD's nitrous control reads it.
    virtual float nitrousLeft() const = 0;
    // Whether the car has nitrous it may burn: the drive-model car's comes from the
    // shop (the bus's flag), the buggy's from a pickup on the course.
    virtual bool nitrousOnBoard() const;
    // Whether the car's wreck raises the end of the run as its finish does (the
    // buggy's does): that end is a crash, not a finish.
    virtual bool endsTheRunWhenWrecked() const { return false; }
    virtual int32_t coinsThisRun() const = 0;
    virtual bool anyWheelGrounded() const = 0;
};

// The controller of the car tagged "Player"; in a scene without a tagged car, the first
// car controller there is; null when there is none.
PlayerCar* findPlayerCar(const engine::World& world);

// A player car held by its controls, so that a destroyed car reads as none.
class PlayerCarRef {
public:
    PlayerCarRef() = default;
    PlayerCarRef(PlayerCar* car);  // NOLINT: implicit, like a pointer
    PlayerCar* get() const;
    PlayerCar* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Behaviour> held;
};
