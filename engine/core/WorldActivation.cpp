// Bringing hooks up to date: creating objects and attaching components, turning
// activation and enabled flags into creation, enable and disable hooks, the list of
// live behaviours the frame loop visits, and the first-frame hooks.

#include "engine/core/World.h"

#include <algorithm>
#include <array>

#include "engine/core/Behaviour.h"

namespace engine {

SceneObject* World::createObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    object->owner = this;
    object->id = handleTable.add(object);
    object->scene = parent != nullptr ? parent->object().sceneId() : activeScene;
    object->ownedSlot = ownedObjects.size();
    ownedObjects.push_back(std::move(owned));
    allObjects.push_back(object);
    if (parent != nullptr) {
        // Attach without a hook pass: activation below covers the new object.
        object->objectTransform.parentTransform = parent;
        parent->childTransforms.push_back(&object->objectTransform);
    }
    const bool parentActive = parent == nullptr || parent->object().activeInHierarchy();
    object->activeInTree = hooksHeld == 0 && parentActive && object->activeFlag;
    return object;
}

void World::registerComponent(SceneObject& owner, Component& component) {
    component.owner = this;
    component.id = handleTable.add(&component);
    component.ownerObject = &owner;
    component.typeInfo = types.find(typeid(component));
    component.typeCasts = component.typeInfo != nullptr ? &component.typeInfo->casts : nullptr;
    if (auto* behaviour = component.asBehaviour(); behaviour && component.typeInfo)
        behaviour->frameHooks = component.typeInfo->frameHooks;
    component.onAttached();
    if (hooksHeld > 0) return;
    if (auto* behaviour = component.asBehaviour()) {
        refreshBehaviour(*behaviour);
    } else if (owner.activeInHierarchy()) {
        component.onActiveInHierarchyChanged(true);
    }
}

void World::objectActivationChanged(SceneObject& object) {
    if (hooksHeld > 0 && !object.activeInTree) return;
    const Transform* parent = object.transform().parent();
    refreshTree(object, parent == nullptr || parent->object().activeInHierarchy());
}

void World::refreshTree(SceneObject& object, bool parentActive) {
    const bool nowActive = parentActive && object.activeFlag && !object.destroyPending;
    if (nowActive != object.activeInTree) {
        object.activeInTree = nowActive;
        if (!nowActive) routines.dropOn(object);
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < object.parts.size(); ++i) {
            Component* part = object.parts[i].get();
            if (auto* behaviour = part->asBehaviour()) {
                refreshBehaviour(*behaviour);
            } else {
                part->onActiveInHierarchyChanged(nowActive);
            }
            // A hook may have changed this object's state again; the nested call
            // has then already brought everything below up to date.
            if (object.activeInTree != nowActive) return;
        }
    }
    // Hooks below may reparent children, so the walk goes over a copy; a small tree's
    // copy stays on the stack, so switching an effect on or off allocates nothing.
    const std::vector<Transform*>& children = object.objectTransform.children();
    constexpr size_t kFewChildren = 16;
    if (children.size() <= kFewChildren) {
        std::array<Transform*, kFewChildren> few{};
        const size_t count = children.size();
        std::copy(children.begin(), children.end(), few.begin());
        for (size_t i = 0; i < count; ++i) refreshTree(few[i]->object(), object.activeInTree);
        return;
    }
    const std::vector<Transform*> below = children;
    for (Transform* c : below) refreshTree(c->object(), object.activeInTree);
}

void World::behaviourEnabledChanged(Behaviour& behaviour) {
    if (hooksHeld > 0 && !behaviour.object().activeInHierarchy()) return;
    refreshBehaviour(behaviour);
}

void World::refreshBehaviour(Behaviour& behaviour) {
    SceneObject& object = behaviour.object();
    if (object.activeInTree && !behaviour.created) {
        behaviour.created = true;
        behaviour.onCreate();
    }
    const bool wanted = object.activeInTree && behaviour.enabledFlag && !object.destroyPending;
    if (wanted && !behaviour.live) {
        behaviour.live = true;
        addLive(behaviour);
        if (!behaviour.firstFrameDone && !behaviour.firstFramePending) {
            behaviour.firstFramePending = true;
            pendingFirstFrames.emplace_back(&behaviour);
        }
        behaviour.onEnable();
        // Not if the enable hook switched it off again. Index loop: a system may be
        // added or removed by what it hears.
        for (size_t i = 0; i < systems.size() && behaviour.live; ++i)
            systems[i]->behaviourEnabled(behaviour);
    } else if (!wanted && behaviour.live) {
        behaviour.live = false;
        removeLive(behaviour);
        behaviour.onDisable();
    }
}

void World::addLive(Behaviour& behaviour) {
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        if ((behaviour.frameHooks & (1 << hook)) == 0) continue;
        std::vector<Behaviour*>& list = hookLists[hook].behaviours;
        behaviour.hookSlots[hook] = static_cast<int>(list.size());
        list.push_back(&behaviour);
    }
}

void World::removeLive(Behaviour& behaviour) {
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        int& slot = behaviour.hookSlots[hook];
        if (slot < 0) continue;
        hookLists[hook].behaviours[static_cast<size_t>(slot)] = nullptr;
        hookLists[hook].hasHoles = true;
        slot = -1;
    }
}

void World::compactLive() {
    if (liveIterationDepth > 0) return;
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        HookList& list = hookLists[hook];
        if (!list.hasHoles) continue;
        size_t kept = 0;
        for (Behaviour* behaviour : list.behaviours) {
            if (behaviour == nullptr) continue;
            behaviour->hookSlots[hook] = static_cast<int>(kept);
            list.behaviours[kept++] = behaviour;
        }
        list.behaviours.resize(kept);
        list.hasHoles = false;
    }
}

void World::runFirstFrames() {
    // Starts may enable more behaviours; they start in the same pass.
    while (!pendingFirstFrames.empty()) {
        firstFramesNow.swap(pendingFirstFrames);
        for (const Ref<Behaviour>& ref : firstFramesNow) {
            Behaviour* behaviour = ref.get();
            if (behaviour == nullptr || behaviour->firstFrameDone) continue;
            // Switched off before its turn: it is queued again when it comes back.
            behaviour->firstFramePending = false;
            if (!behaviour->live) continue;
            behaviour->firstFrameDone = true;
            behaviour->firstFramePending = false;
            behaviour->onFirstFrame();
        }
        firstFramesNow.clear();
    }
    // The two lists trade places each pass: both keep room for the scene's first
    // frames, so that behaviours coming alive in play add to neither.
    if (pendingFirstFrames.capacity() < firstFramesNow.capacity())
        pendingFirstFrames.reserve(firstFramesNow.capacity());
}

void World::releaseHooks(const std::vector<SceneObject*>& roots) {
    if (hooksHeld > 0) --hooksHeld;
    if (hooksHeld > 0) return;
    // First every object of the new trees becomes active, so that the creation and
    // enable hooks of one object can find the others (by tag, name or type) no
    // matter where they stand in the file; then the hooks run in file order.
    std::vector<SceneObject*> order;
    for (SceneObject* root : roots) {
        if (root == nullptr || root->destroyPending) continue;
        const Transform* parent = root->transform().parent();
        const bool parentActive = parent == nullptr || parent->object().activeInHierarchy();
        std::vector<std::pair<SceneObject*, bool>> stack{{root, parentActive}};
        while (!stack.empty()) {
            auto [object, above] = stack.back();
            stack.pop_back();
            object->activeInTree = above && object->activeFlag && !object->destroyPending;
            order.push_back(object);
            const auto& below = object->objectTransform.children();
            for (auto it = below.rbegin(); it != below.rend(); ++it) {
                stack.emplace_back(&(*it)->object(), object->activeInTree);
            }
        }
    }
    std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
    for (const Ref<SceneObject>& ref : refs) {
        SceneObject* object = ref.get();
        // A hook may have deactivated or destroyed an object further on.
        if (object == nullptr || !object->activeInTree) continue;
        for (size_t i = 0; i < object->parts.size() && object->activeInTree; ++i) {
            Component* part = object->parts[i].get();
            if (auto* behaviour = part->asBehaviour()) {
                refreshBehaviour(*behaviour);
            } else {
                part->onActiveInHierarchyChanged(true);
            }
        }
    }
}

void World::discardUnhooked(const std::vector<SceneObject*>& roots) {
    if (hooksHeld > 0) --hooksHeld;
    for (SceneObject* root : roots) {
        if (root == nullptr) continue;
        std::vector<SceneObject*> tree{root};
        for (size_t i = 0; i < tree.size(); ++i) {
            for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->object());
        }
        root->transform().detachFromParent();
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeObject(*it);
    }
}

}  // namespace engine
