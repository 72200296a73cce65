#include "engine/core/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

World::World(const TypeRegistry& registry) : types(registry) {}

World::~World() {
    // Tear down with hooks, as a scene unload would, so behaviours can unsubscribe.
    destroyAllObjects();
}

void World::destroyAllObjects() {
    scheduledCalls.clear();
    routines.clear();
    timedDestroys.clear();
    // Destroy hooks may create objects; go on until none is left.
    for (int pass = 0; pass < 8 && !allObjects.empty(); ++pass) {
        for (SceneObject* root : rootObjects()) destroyNow(root);
    }
    scheduledCalls.clear();
    routines.clear();
}

void World::removeSystem(WorldSystem& system) {
    systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

// ---------------------------------------------------------------- frame loop

template <class F>
void World::forEachLive(F&& hook) {
    ++liveIterationDepth;
    // Behaviours enabled during the pass wait for the next one; removed ones are
    // left as holes and skipped.
    const size_t count = liveBehaviours.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = liveBehaviours[i]) hook(*behaviour);
    }
    --liveIterationDepth;
}

void World::runFrame(float realDelta) {
    clocks.unscaledDelta = realDelta;
    clocks.unscaledTime += realDelta;
    clocks.frameDelta = realDelta * clocks.timeScale;
    clocks.time += clocks.frameDelta;

    for (WorldSystem* system : systems) system->frameStart();
    deliverMessages();
    runFirstFrames();

    physicsAccumulator += clocks.frameDelta;
    // A tiny tolerance keeps 1/30 s frames from drifting by a step through rounding.
    while (clocks.timeScale > 0.0f && physicsAccumulator >= Time::kFixedDelta - 1e-9) {
        physicsAccumulator -= Time::kFixedDelta;
        clocks.fixedTime += Time::kFixedDelta;
        clocks.inPhysicsStep = true;
        forEachLive([](Behaviour& b) { b.onPhysicsStep(); });
        for (WorldSystem* system : systems) system->physicsStep(Time::kFixedDelta);
        clocks.inPhysicsStep = false;
        ++clocks.physicsStepCount;
        runFirstFrames();
    }

    forEachLive([](Behaviour& b) { b.onFrame(); });
    runScheduledCalls();
    runRoutines();
    for (WorldSystem* system : systems) system->afterUpdate();
    forEachLive([](Behaviour& b) { b.onAfterFrame(); });
    for (WorldSystem* system : systems) system->render();
    forEachLive([](Behaviour& b) { b.onInterface(); });

    processDestroys();
    compactLive();
    for (WorldSystem* system : systems) system->frameEnd();
    ++clocks.frameCount;
}

void World::runFirstFrames() {
    // Starts may enable more behaviours; they start in the same pass.
    while (!pendingFirstFrames.empty()) {
        firstFramesNow.swap(pendingFirstFrames);
        for (const Ref<Behaviour>& ref : firstFramesNow) {
            Behaviour* behaviour = ref.get();
            if (behaviour == nullptr || !behaviour->live || behaviour->firstFrameDone) continue;
            behaviour->firstFrameDone = true;
            behaviour->firstFramePending = false;
            behaviour->onFirstFrame();
        }
        firstFramesNow.clear();
    }
}

void World::deliverMessages() {
    messageQueue.takeAll(deliveringMessages);
    for (const NamedMessage& message : deliveringMessages) {
        SceneObject* target = find(message.objectName);
        if (target == nullptr) {
            spdlog::warn("message '{}' for '{}': no active object of that name", message.method,
                         message.objectName);
            continue;
        }
        if (target->sendMessage(message.method, Arg{message.text}) == 0) {
            spdlog::warn("message '{}' for '{}': no behaviour has that method", message.method,
                         message.objectName);
        }
    }
}

// ---------------------------------------------------------------- objects

SceneObject* World::createObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    object->owner = this;
    object->id = handleTable.add(object);
    object->scene = parent != nullptr ? parent->object().sceneId() : activeScene;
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
        if (!nowActive) dropRoutinesOf(object);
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
    const std::vector<Transform*> below = object.objectTransform.children();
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
    } else if (!wanted && behaviour.live) {
        behaviour.live = false;
        removeLive(behaviour);
        behaviour.onDisable();
    }
}

void World::addLive(Behaviour& behaviour) {
    behaviour.liveIndex = static_cast<int>(liveBehaviours.size());
    liveBehaviours.push_back(&behaviour);
}

void World::removeLive(Behaviour& behaviour) {
    if (behaviour.liveIndex < 0) return;
    liveBehaviours[static_cast<size_t>(behaviour.liveIndex)] = nullptr;
    behaviour.liveIndex = -1;
    liveHasHoles = true;
}

void World::compactLive() {
    if (!liveHasHoles || liveIterationDepth > 0) return;
    size_t kept = 0;
    for (Behaviour* behaviour : liveBehaviours) {
        if (behaviour == nullptr) continue;
        behaviour->liveIndex = static_cast<int>(kept);
        liveBehaviours[kept++] = behaviour;
    }
    liveBehaviours.resize(kept);
    liveHasHoles = false;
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

void World::keepAcrossScenes(SceneObject* object) {
    if (object == nullptr) return;
    assignScene(object->transform().root()->object(), 0);
}

void World::assignScene(SceneObject& root, int sceneId) {
    std::vector<Transform*> tree{&root.transform()};
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->object().scene = sceneId;
        for (Transform* c : tree[i]->children()) tree.push_back(c);
    }
}

// ---------------------------------------------------------------- destruction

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
        stopRoutines(*behaviour);
        cancelCalls(*behaviour, {});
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
            stopRoutines(*behaviour);
            cancelCalls(*behaviour, {});
        }
        part->onDetached();
        handleTable.remove(part->id);
    }
    // Children that are still attached lose their parent (they are freed by the
    // caller as part of the same tree).
    for (Transform* c : object->objectTransform.childTransforms) c->parentTransform = nullptr;
    object->objectTransform.childTransforms.clear();
    handleTable.remove(object->id);
    allObjects.erase(std::remove(allObjects.begin(), allObjects.end(), object), allObjects.end());
    auto owned = std::find_if(ownedObjects.begin(), ownedObjects.end(),
                              [object](const auto& p) { return p.get() == object; });
    if (owned != ownedObjects.end()) {
        std::unique_ptr<SceneObject> doomed = std::move(*owned);
        ownedObjects.erase(owned);
    }
}

// ---------------------------------------------------------------- look-ups

SceneObject* World::findWithTag(std::string_view tag) const {
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectTag == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectTag == tag) {
            found.push_back(object);
        }
    }
    return found;
}

SceneObject* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        SceneObject* byPath = findByPath(name);
        return byPath != nullptr && byPath->activeInTree ? byPath : nullptr;
    }
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectName == name) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* World::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* object : allObjects) {
        if (object->objectTransform.parent() != nullptr || object->objectName != rootName ||
            object->destroyPending) {
            continue;
        }
        if (rest.empty()) return object;
        if (Transform* found = object->objectTransform.find(rest)) return &found->object();
    }
    return nullptr;
}

std::vector<SceneObject*> World::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : allObjects) {
        if (object->objectTransform.parent() == nullptr) roots.push_back(object);
    }
    return roots;
}

// ---------------------------------------------------------------- scenes

void World::setActiveScene(int sceneId, std::string name, int buildIndex) {
    activeScene = sceneId;
    activeSceneTitle = std::move(name);
    activeSceneIndex = buildIndex;
    clocks.levelLoadTime = clocks.time;
}

void World::unloadScene(int sceneId) {
    for (WorldSystem* system : systems) system->sceneUnloading(sceneId);
    for (SceneObject* root : rootObjects()) {
        if (root->scene == sceneId) destroyNow(root);
    }
    timedDestroys.erase(std::remove_if(timedDestroys.begin(), timedDestroys.end(),
                                       [](const TimedDestroy& d) { return !d.object; }),
                        timedDestroys.end());
    compactLive();
}

// ---------------------------------------------------------------- scheduling

void World::scheduleCall(Behaviour& target, const std::string& method, float delay, float rate) {
    const TypeInfo* info = target.type();
    const MethodInfo* found = info != nullptr ? info->findMethod(method) : nullptr;
    if (found == nullptr) {
        spdlog::error("'{}' has no method '{}' to call later", target.name(), method);
        return;
    }
    scheduledCalls.push_back(
        {Ref<Behaviour>(&target), found, method, clocks.time + std::max(0.0f, delay), rate});
}

void World::cancelCalls(const Behaviour& target, std::string_view method) {
    for (ScheduledCall& call : scheduledCalls) {
        if (call.target.get() == &target && (method.empty() || call.methodName == method)) {
            call.target.reset();
        }
    }
}

bool World::hasPendingCall(const Behaviour& target, std::string_view method) const {
    return std::any_of(
        scheduledCalls.begin(), scheduledCalls.end(), [&](const ScheduledCall& call) {
            return call.target.get() == &target && (method.empty() || call.methodName == method);
        });
}

void World::runScheduledCalls() {
    // Calls made by a call run from the next frame on (index loop over the count
    // at the start; the list may grow).
    const size_t count = scheduledCalls.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* target = scheduledCalls[i].target.get();
        if (target == nullptr || scheduledCalls[i].due > clocks.time) continue;
        const MethodInfo* method = scheduledCalls[i].method;
        if (scheduledCalls[i].rate > 0.0f) {
            scheduledCalls[i].due += scheduledCalls[i].rate;
        } else {
            scheduledCalls[i].target.reset();
        }
        callMethod(*method, *target, Arg{});
    }
    scheduledCalls.erase(std::remove_if(scheduledCalls.begin(), scheduledCalls.end(),
                                        [](const ScheduledCall& call) { return !call.target; }),
                         scheduledCalls.end());
}

uint64_t World::startRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.object().activeInHierarchy()) {
        spdlog::warn("routine not started: '{}' is inactive", owner.name());
        return 0;
    }
    RunningRoutine running{++lastRoutineId, Ref<Behaviour>(&owner), &owner.object(),
                           std::move(routine)};
    // A routine runs at once up to its first wait.
    if (!resumeRoutine(running)) return running.id;
    routines.push_back(std::move(running));
    return lastRoutineId;
}

bool World::resumeRoutine(RunningRoutine& running) {
    auto& promise = running.routine.handle().promise();
    promise.scaledNow = clocks.time;
    promise.realNow = clocks.unscaledTime;
    promise.waitKind = Routine::WaitKind::None;
    running.routine.handle().resume();
    return !running.routine.done();
}

void World::runRoutines() {
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines[i].owner || !routines[i].routine.valid()) continue;
        auto& promise = routines[i].routine.handle().promise();
        bool ready = false;
        switch (promise.waitKind) {
            case Routine::WaitKind::Scaled:
                ready = clocks.time >= promise.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::Real:
                ready = clocks.unscaledTime >= promise.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::Until:
                ready = !promise.condition || promise.condition();
                break;
            case Routine::WaitKind::Frame:
            case Routine::WaitKind::None:
                ready = true;
                break;
        }
        if (!ready) continue;
        // Resuming may start routines (the list grows) or stop this one: move it
        // out while it runs.
        RunningRoutine running = std::move(routines[i]);
        const bool more = resumeRoutine(running);
        if (more && running.owner) {
            routines[i] = std::move(running);
        }
    }
    routines.erase(std::remove_if(routines.begin(), routines.end(),
                                  [](const RunningRoutine& r) {
                                      return !r.owner || !r.routine.valid() || r.routine.done();
                                  }),
                   routines.end());
}

void World::stopRoutine(uint64_t id) {
    for (RunningRoutine& running : routines) {
        if (running.id == id) {
            running.owner.reset();
            running.routine.reset();
        }
    }
}

void World::stopRoutines(const Behaviour& owner) {
    for (RunningRoutine& running : routines) {
        if (running.owner.get() == &owner) {
            running.owner.reset();
            running.routine.reset();
        }
    }
}

void World::dropRoutinesOf(const SceneObject& object) {
    for (RunningRoutine& running : routines) {
        if (running.object == &object) {
            running.owner.reset();
            running.routine.reset();
        }
    }
}

}  // namespace engine
