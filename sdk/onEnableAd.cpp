/*
 * Each enable raises showAdd once, carrying the object's name.
 */
#include "sdk/onEnableAd.h"

#include <string_view>

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"

void onEnableAd::onEnable() { ZorEvents::showAdd.raise(std::string_view(object().name())); }
