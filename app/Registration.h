#pragma once
// Registers every component type of the engine and the game with the registry.

namespace engine {
class TypeRegistry;
}

namespace app {

void registerAllTypes(engine::TypeRegistry& registry);

}  // namespace app
