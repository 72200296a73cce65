#include "level/MoveToOriginalPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "level/ConstantMotion.h"

void MoveToOriginalPosition::onFirstFrame() {
    thistrans = &transform();
    if (auto* motion = object().component<ConstantMotion>()) motion->setEnabled(false);
    thistrans->setWorldPosition(engine::Vec3{0.0f});
}
