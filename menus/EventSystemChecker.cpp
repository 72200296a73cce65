/*
 * Looks for an event system on creation and adds one only if none is found, keeping the scene's
 * own.
 */
#include "menus/EventSystemChecker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

void EventSystemChecker::onCreate() {
    if (world().findComponent<engine::EventSystem>() != nullptr) return;
    engine::SceneObject* holder = world().createObject("EventSystem");
    holder->addComponent<engine::EventSystem>();
}
