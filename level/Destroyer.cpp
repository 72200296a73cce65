/*
 * Destroys one object when the view is left: the immediate parent if there is one, not an ancestor
 * further up.
 */
#include "level/Destroyer.h"

#include <spdlog/spdlog.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void Destroyer::onLeftView() {
    spdlog::info("disable{}", object().name());
    engine::Transform* parent = transform().parent();
    world().destroy(parent != nullptr ? &parent->object() : &object());
}
