#pragma once
// Registers the in-level screens (HUD controller, scorecard, level-button stars)
// with their scene-file fields and named methods.

namespace engine {
class TypeRegistry;
}

void registerHudTypes(engine::TypeRegistry& registry);
