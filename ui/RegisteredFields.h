#pragma once
// Writes a registered field of a behaviour whose class lives in another folder of
// the game (the car controller's life state), so the cameras need no header of it.

#include <cstdint>
#include <string_view>

namespace engine {
class Component;
}

// Sets the integer or enumeration field `field` of `target` to `value`; false when
// the type registers no such field or the value does not fit it.
bool setRegisteredInteger(engine::Component& target, std::string_view field, int32_t value);
