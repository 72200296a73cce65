#include "engine/scene/TemplatePool.h"

#include <nlohmann/json.hpp>

#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

void recordTree(SceneObject& object, std::vector<TemplatePool::Pose>& tree);

// The root's own rotation as the template file gives it: the copy's first placement
// may have overwritten it, and a later take without a rotation must get it back.
// Read as the scene loader reads it, so both agree on what a rotation may be.
Quat templateRotation(const TemplateAsset& asset, const TypeRegistry& types) {
    const nlohmann::json& tree = *templateTree(asset);
    const auto found = tree.find("rotation");
    Vec3 angles{0.0f};
    ReadContext context(types);
    if (found == tree.end() || !readField(*found, angles, context)) {
        return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    return quatFromEuler(angles);
}

}  // namespace

SceneObject* TemplatePool::take(const TemplateRef& asset, const Vec3& position,
                                const std::optional<Quat>& rotation, Transform* parent) {
    dropDestroyed();
    Copy* copy = waitingCopy(asset);
    if (copy == nullptr) {
        SceneObject* made = spawn(world, asset, position, rotation, parent);
        if (made != nullptr) remember(asset, *made);
        return made;
    }
    copy->waiting = false;
    copy->due = -1.0;
    for (const Pose& pose : copy->tree) {
        SceneObject* part = pose.object.get();
        if (part == nullptr) continue;
        part->transform().setLocalPosition(pose.localPosition);
        part->transform().setLocalRotation(pose.localRotation);
        part->transform().setLocalScale(pose.localScale);
        if (part != copy->tree.front().object.get()) part->setActive(pose.active);
    }
    SceneObject& root = *copy->tree.front().object.get();
    root.transform().setParent(parent, false);
    root.transform().setWorldPosition(position);
    if (rotation) root.transform().setWorldRotation(*rotation);
    root.broadcastMessage("Clear");
    root.setActive(copy->tree.front().active);
    return &root;
}

void TemplatePool::stock(const TemplateRef& asset, int count) {
    dropDestroyed();
    // A readied copy runs its enable hooks as any new copy does, and an effect that
    // bursts on enable draws random numbers for particles nobody sees (parking clears
    // them). The game's stream is put back, so a run draws what it would have drawn
    // without the pool, and every copy taken later draws as a new one would.
    const Random drawsBefore = world.random();
    for (int ready = waiting(asset); ready < count; ++ready) {
        SceneObject* made = spawn(world, asset, Vec3{0.0f});
        if (made == nullptr) break;
        park(remember(asset, *made));
    }
    world.random() = drawsBefore;
}

void TemplatePool::giveBack(SceneObject* copy, float delay) {
    if (copy == nullptr || copy->destroyed()) return;
    Copy* known = copyOf(*copy);
    if (known == nullptr) {
        world.destroy(copy, delay);
        return;
    }
    if (known->waiting) return;
    if (delay > 0.0f) {
        known->due = world.time().time + delay;
        return;
    }
    park(*known);
}

void TemplatePool::returnDue() {
    const double now = world.time().time;
    for (Copy& copy : copies) {
        if (copy.waiting || copy.due < 0.0 || copy.due > now) continue;
        const SceneObject* root = copy.tree.front().object.get();
        if (root == nullptr || root->destroyed()) continue;
        park(copy);
    }
}

int TemplatePool::waiting(const TemplateRef& asset) const {
    int count = 0;
    for (const Copy& copy : copies) {
        const SceneObject* root = copy.tree.front().object.get();
        if (copy.asset == asset && copy.waiting && root != nullptr && !root->destroyed()) ++count;
    }
    return count;
}

TemplatePool::Copy* TemplatePool::copyOf(const SceneObject& object) {
    for (Copy& copy : copies) {
        if (copy.tree.front().object.get() == &object) return &copy;
    }
    return nullptr;
}

TemplatePool::Copy* TemplatePool::waitingCopy(const TemplateRef& asset) {
    for (Copy& copy : copies) {
        if (copy.asset == asset && copy.waiting) return &copy;
    }
    return nullptr;
}

TemplatePool::Copy& TemplatePool::remember(const TemplateRef& asset, SceneObject& root) {
    Copy& copy = copies.emplace_back();
    copy.asset = asset;
    recordTree(root, copy.tree);
    copy.tree.front().localRotation = templateRotation(*asset, root.world().registry());
    return copy;
}

void TemplatePool::park(Copy& copy) {
    SceneObject& root = *copy.tree.front().object.get();
    copy.waiting = true;
    copy.due = -1.0;
    root.setActive(false);
    root.transform().setParent(nullptr, true);
    root.broadcastMessage("Clear");
}

void TemplatePool::dropDestroyed() {
    // Objects destroyed by a scene unload (or by anyone else) read as empty here.
    std::erase_if(copies, [](const Copy& copy) {
        const SceneObject* root = copy.tree.front().object.get();
        return root == nullptr || root->destroyed();
    });
}

namespace {

void recordTree(SceneObject& object, std::vector<TemplatePool::Pose>& tree) {
    TemplatePool::Pose& pose = tree.emplace_back();
    pose.object = &object;
    pose.localPosition = object.transform().localPosition();
    pose.localRotation = object.transform().localRotation();
    pose.localScale = object.transform().localScale();
    pose.active = object.activeSelf();
    for (Transform* child : object.transform().children()) recordTree(child->object(), tree);
}

}  // namespace

SceneObject* takeCopy(World& world, const TemplateRef& asset, const Vec3& position,
                      const std::optional<Quat>& rotation, Transform* parent) {
    if (SceneManager* scenes = world.services().scenes) {
        return scenes->copies().take(asset, position, rotation, parent);
    }
    return spawn(world, asset, position, rotation, parent);
}

void giveBack(World& world, SceneObject* copy, float delay) {
    if (SceneManager* scenes = world.services().scenes) {
        scenes->copies().giveBack(copy, delay);
        return;
    }
    if (copy != nullptr) world.destroy(copy, delay);
}

void stockCopies(World& world, const TemplateRef& asset, int count) {
    if (SceneManager* scenes = world.services().scenes) scenes->copies().stock(asset, count);
}

}  // namespace engine
