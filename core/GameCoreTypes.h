#pragma once
// Registers the game core's behaviours and enumerations with the type registry.

namespace engine {
class TypeRegistry;
}

void registerGameCoreTypes(engine::TypeRegistry& registry);
