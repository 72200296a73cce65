#pragma once
// Handles to what a physics world holds. A handle names a slot and the generation
// it was issued for, so a handle to something destroyed reads as gone.

#include <cstdint>

namespace engine {

template <class Tag>
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names anything

    bool valid() const { return generation != 0; }
    bool operator==(const PhysicsHandle&) const = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using WheelId = PhysicsHandle<struct WheelTag>;

}  // namespace engine
