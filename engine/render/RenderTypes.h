#pragma once
// Registers the render components (Camera, MeshRenderer, Light, BlurEffect) with
// their scene-file fields and named methods.

namespace engine {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
