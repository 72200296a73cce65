#pragma once
// What a Selectable hears of the pointer: screen pixels, top-left origin.

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position{0.0f};       // where the pointer is now, screen pixels
    Vec2 pressPosition{0.0f};  // where it went down, screen pixels
    Vec2 screenSize{0.0f};     // pixels, to normalise positions
};

}  // namespace engine
