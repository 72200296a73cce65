#pragma once
// Registers the tweens and the scripted movers with their scene-file fields.

namespace engine {
class TypeRegistry;
}

void registerTweenTypes(engine::TypeRegistry& registry);
