#pragma once
// The player's controls as the cars read them. A world without an input system (a
// test, a headless run without a script) reads as no input at all.

#include <string_view>

#include "engine/input/Input.h"

namespace engine {
class World;
}

// A virtual axis ("Horizontal", "Vertical"), -1 to 1.
float inputAxis(const engine::World& world, std::string_view axis);
// Whether `key` went down (or up) this frame.
bool inputKeyDown(const engine::World& world, engine::Key key);
bool inputKeyUp(const engine::World& world, engine::Key key);
