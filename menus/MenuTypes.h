#pragma once
// Registers the menus' behaviours for scene files.

namespace engine {
class TypeRegistry;
}

void registerMenuTypes(engine::TypeRegistry& registry);
