/*
 * Spawns the template at this object's world position and rotation, on the first frame when the
 * flag is set or on a direct CreateSceneObject call; an unset template makes nothing.
 */
#include "level/CreateObject.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void CreateObject::onFirstFrame() {
    if (ShouldCreateObjectOnStart) CreateSceneObject();
}

void CreateObject::CreateSceneObject() {
    if (!templateObject) return;
    engine::spawn(world(), templateObject, transform().worldPosition(),
                  transform().worldRotation());
}

void CreateObject::validate(std::vector<std::string>& problems) const {
    if (!templateObject) problems.push_back("templateObject names no template: nothing is made");
}
