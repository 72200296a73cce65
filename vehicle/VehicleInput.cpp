/*
 * Reads the player's controls from the world's input service, which each call looks up anew, and
 * answers 0 or false when the world has none.
 */
#include "vehicle/VehicleInput.h"

#include "engine/core/World.h"

float inputAxis(const engine::World& world, std::string_view axis) {
    const engine::Input* input = world.services().input;
    return input != nullptr ? input->axis(axis) : 0.0f;
}

bool inputKeyDown(const engine::World& world, engine::Key key) {
    const engine::Input* input = world.services().input;
    return input != nullptr && input->keyDown(key);
}

bool inputKeyUp(const engine::World& world, engine::Key key) {
    const engine::Input* input = world.services().input;
    return input != nullptr && input->keyUp(key);
}
