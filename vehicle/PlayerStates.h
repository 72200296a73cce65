#pragma once
// The life state of a car: written by the car itself, the HUD, the crash detectors,
// the checkpoint reset and level scripts.

#include <cstdint>

enum class PlayerStates : int32_t { Idle = 0, Alive = 1, Dead = 2, Succeeded = 3, None = 4 };
