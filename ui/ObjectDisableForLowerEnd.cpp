/*
 * Sets its object's active state from ZorEvents::EffectsEnabled once, at creation.
 */
#include "ui/ObjectDisableForLowerEnd.h"

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"

void ObjectDisableForLowerEnd::onCreate() { object().setActive(ZorEvents::EffectsEnabled); }
