// Destroying objects and components: deferred to the end of the frame, after a delay
// of scaled time, at once, or everything at teardown; then freeing them.

#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

void World::destroy(SceneObject* object, float delay) {
    if (object == nullptr) return;
    if (delay > 0.0f) {
        timedDestroys.push_back({Ref<SceneObject>(object), clocks.time + delay});
        return;
    }
    if (object->destroyPending) return;
    pendingDestroys.emplace_back(object);
    // Mark the whole tree so look-ups skip it for the rest of the frame.
    std::vector<Transform*> tree{&object->transform()};
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->object().destroyPending = true;
        for (Transform* c : tree[i]->children()) tree.push_back(c);
    }
}

void World::destroy(Component* component) {
    if (component == nullptr) return;
    pendingComponentDestroys.emplace_back(Ref<SceneObject>(&component->object()), component);
}

void World::processDestroys() {
    for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
        if (!it->object) {
            it = timedDestroys.erase(it);
        } else if (it->due <= clocks.time) {
            SceneObject* object = it->object.get();
            it = timedDestroys.erase(it);
            destroy(object);
        } else {
            ++it;
        }
    }
    // Destroy hooks may destroy more; loop until nothing is left.
    while (!pendingDestroys.empty() || !pendingComponentDestroys.empty()) {
        std::vector<std::pair<Ref<SceneObject>, Component*>> components;
        components.swap(pendingComponentDestroys);
        for (auto& [owner, component] : components) {
            SceneObject* object = owner.get();
            if (object == nullptr) continue;
            releaseComponent(*object, component);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroys);
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.get()) destroyNow(object);
        }
    }
}

void World::releaseComponent(SceneObject& owner, Component* component) {
    auto found = std::find_if(owner.parts.begin(), owner.parts.end(),
                              [component](const auto& p) { return p.get() == component; });
    if (found == owner.parts.end()) return;
    if (auto* behaviour = component->asBehaviour()) {
        if (behaviour->live) {
            behaviour->live = false;
            removeLive(*behaviour);
            behaviour->onDisable();
        }
        if (behaviour->created) behaviour->onDestroy();
        routines.stopOwnedBy(*behaviour);
        calls.cancel(*behaviour, {});
    } else if (owner.activeInTree) {
        component->onActiveInHierarchyChanged(false);
    }
    component->onDetached();
    handleTable.remove(component->id);
    // The hooks above may have changed the list; find the component again.
    found = std::find_if(owner.parts.begin(), owner.parts.end(),
                         [component](const auto& p) { return p.get() == component; });
    if (found != owner.parts.end()) owner.parts.erase(found);
}

void World::destroyNow(SceneObject* object) {
    if (object == nullptr || handleTable.get(object->id) != object) return;
    Ref<SceneObject> self(object);
    std::vector<Transform*> tree{&object->transform()};
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->object().destroyPending = true;
        for (Transform* c : tree[i]->children()) tree.push_back(c);
    }
    // Disable hooks run top-down as in a deactivation.
    refreshTree(*object, false);
    if (!self) return;
    destroyTree(*object);
}

void World::destroyTree(SceneObject& object) {
    Ref<SceneObject> self(&object);
    const std::vector<Transform*> below = object.objectTransform.children();
    for (Transform* c : below) destroyTree(c->object());
    if (!self) return;
    for (size_t i = 0; i < object.parts.size(); ++i) {
        if (auto* behaviour = object.parts[i]->asBehaviour()) {
            if (behaviour->created) {
                behaviour->created = false;
                behaviour->onDestroy();
            }
        }
        if (!self) return;
    }
    object.objectTransform.detachFromParent();
    freeObject(&object);
}

void World::freeObject(SceneObject* object) {
    object->objectTransform.detachFromParent();
    for (const auto& part : object->parts) {
        if (auto* behaviour = part->asBehaviour()) {
            if (behaviour->live) removeLive(*behaviour);
            routines.stopOwnedBy(*behaviour);
            calls.cancel(*behaviour, {});
        }
        part->onDetached();
        handleTable.remove(part->id);
    }
    // Children that are still attached lose their parent (they are freed by the
    // caller as part of the same tree).
    for (Transform* c : object->objectTransform.childTransforms) c->parentTransform = nullptr;
    object->objectTransform.childTransforms.clear();
    handleTable.remove(object->id);
    // The frame loop and the look-ups walk the objects in creation order, so that list
    // keeps its order. An unload frees from the first root on, so the freed object is
    // near the front: the search ends early and the rest moves down in one copy.
    const auto listed = std::find(allObjects.begin(), allObjects.end(), object);
    if (listed != allObjects.end()) allObjects.erase(listed);
    // Ownership has no order: the last object owned takes the freed slot.
    const size_t slot = object->ownedSlot;
    if (slot < ownedObjects.size() && ownedObjects[slot].get() == object) {
        std::unique_ptr<SceneObject> doomed = std::move(ownedObjects[slot]);
        if (slot + 1 != ownedObjects.size()) {
            ownedObjects[slot] = std::move(ownedObjects.back());
            ownedObjects[slot]->ownedSlot = slot;
        }
        ownedObjects.pop_back();
    }
}

void World::destroyAllObjects() {
    calls.clear();
    routines.clear();
    timedDestroys.clear();
    // Destroy hooks may create objects, so go round again, but at most eight times:
    // a hook that makes a new object on every pass must not keep teardown from ending.
    for (int pass = 0; pass < 8 && !allObjects.empty(); ++pass) {
        for (SceneObject* root : rootObjects()) destroyNow(root);
    }
    calls.clear();
    routines.clear();
}

}  // namespace engine
