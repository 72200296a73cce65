#pragma once
// Private: turns the animation system's particles and trail ribbons into quad
// instances of the scene pass, so they are batched with the other meshes.

#include <vector>

#include "engine/anim/EffectDrawList.h"
#include "engine/render/RenderItems.h"

namespace engine {

// Appends one camera-facing quad per particle and one quad per ribbon segment,
// facing `camera` (the main camera).
void appendEffectMeshes(const EffectDrawList& effects, const CameraView& camera,
                        std::vector<MeshDraw>& out);

}  // namespace engine
