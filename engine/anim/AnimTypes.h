#pragma once
// Registers the animation module's components and field types: Animator,
// StateBehaviour, ParticleSystem, TrailRenderer, and curves as a field type.

namespace engine {
class TypeRegistry;

void registerAnimTypes(TypeRegistry& registry);
}  // namespace engine
