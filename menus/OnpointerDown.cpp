/*
 * Passes presses and releases on to static events shared by all instances, so the object name sent
 * is what tells a handler which element was used.
 */
#include "menus/OnpointerDown.h"

#include <string_view>

#include "engine/core/SceneObject.h"

void OnpointerDown::onPointerDown(const engine::PointerEvent& /*event*/) {
    if (buttonDown.handlerCount() > 0) buttonDown.raise(std::string_view(object().name()));
}

void OnpointerDown::onPointerUp(const engine::PointerEvent& /*event*/) {
    if (buttonUp.handlerCount() > 0) buttonUp.raise(std::string_view(object().name()));
}
