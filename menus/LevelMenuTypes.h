#pragma once
// The splash, the menu's panels, the level pages, the loading screen and the daily
// bonus, for scene files.

namespace engine {
class TypeRegistry;
}

void registerLevelMenuTypes(engine::TypeRegistry& registry);
