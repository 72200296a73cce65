#pragma once
// Registers the crash, ground and checkpoint behaviours of the car.

namespace engine {
class TypeRegistry;
}

void registerCrashTypes(engine::TypeRegistry& registry);
