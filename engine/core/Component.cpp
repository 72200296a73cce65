/*
 * Both accessors read through the owning object, so ownerObject must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return ownerObject->transform(); }

const std::string& Component::name() const { return ownerObject->name(); }

}  // namespace engine
