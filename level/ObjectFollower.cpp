#include "level/ObjectFollower.h"

#include "engine/core/Transform.h"

void ObjectFollower::onEnable() { thisTrans = &transform(); }

void ObjectFollower::onFrame() {
    const engine::SceneObject* followed = target.get();
    if (followed == nullptr || thisTrans == nullptr) return;
    thisTrans->setWorldPosition(
        {followed->transform().worldPosition().x + offset.x, offset.y, offset.z});
}

void ObjectFollower::validate(std::vector<std::string>& problems) const {
    if (!target) problems.push_back("target is missing: the object stays where it is");
}
