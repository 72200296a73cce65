#pragma once
// Registers the menus' buttons and navigation for scene files.

namespace engine {
class TypeRegistry;
}

void registerButtonTypes(engine::TypeRegistry& registry);
