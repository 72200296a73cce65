#include "level/MaterialRandomChanger.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

void MaterialRandomChanger::onFirstFrame() {
    auto* renderer = object().component<engine::MeshRenderer>();
    if (renderer == nullptr || materials.empty()) return;
    const int chosen = world().random().range(0, static_cast<int>(materials.size()));
    renderer->color = materials[static_cast<size_t>(chosen)];
}

void MaterialRandomChanger::validate(std::vector<std::string>& problems) const {
    if (materials.empty()) problems.push_back("materials is empty: the prop keeps its own look");
}
