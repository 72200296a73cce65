#pragma once
// Registers the settings panel and what puts the settings into effect.

namespace engine {
class TypeRegistry;
}

void registerSettingsTypes(engine::TypeRegistry& registry);
