#pragma once
// Registers the cameras: the follow camera, the fly-over and its per-level trigger,
// the animation-state actions, the shake and the two orbit cameras. Needs the
// animation module's types registered first (the state actions inherit from them).

namespace engine {
class TypeRegistry;
}

void registerCameraTypes(engine::TypeRegistry& registry);
