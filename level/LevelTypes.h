#pragma once
// Registers the level objects: hazards and mechanisms, and the level-data checks
// that go with them.

namespace engine {
class TypeRegistry;
}

void registerLevelTypes(engine::TypeRegistry& registry);
