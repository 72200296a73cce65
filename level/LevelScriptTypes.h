#pragma once
// Registers the designers' scripting parts: trigger actions, trigger notices, and
// the level goals and stunt rules built from them.

namespace engine {
class TypeRegistry;
}

void registerLevelScriptTypes(engine::TypeRegistry& registry);
