/*
 * Elects one root per world: onCreate looks for a live root holding the flag, destroys its own
 * object if another has it, and otherwise takes it.
 */
#include "menus/UiScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

UiScript* UiScript::_instance(const engine::World& world) {
    for (UiScript* root : world.findComponents<UiScript>(true)) {
        if (root->isInstance && !root->object().destroyed()) return root;
    }
    return nullptr;
}

void UiScript::onCreate() {
    if (UiScript* first = _instance(world()); first != nullptr && first != this) {
        world().destroy(&object());
        return;
    }
    isInstance = true;
    world().keepAcrossScenes(&object());
}
