#pragma once
// Registers the helpers of the car's crashes (the explosion guard, effect lifetimes,
// the flip diagnostic) and the level-data check for checkpoints.

namespace engine {
class TypeRegistry;
}

void registerCrashTypes(engine::TypeRegistry& registry);
