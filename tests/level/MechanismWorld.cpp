/*
 * Sets up a world in which props can be spawned, walls built and the car driven while a listener
 * counts crash calls. The counter is created with the world, so it hears calls from the first prop
 * on. It listens on the shared script bus only while enabled, and ignores every script but the
 * crash one.
 */
#include "MechanismWorld.h"

#include "core/ZorEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "level/RunCrash.h"

namespace level_testing {

void CrashCallCounter::onEnable() {
    ZorEvents::ZorActionCall.subscribe<&CrashCallCounter::Script>(*this);
}

void CrashCallCounter::onDisable() {
    ZorEvents::ZorActionCall.unsubscribe<&CrashCallCounter::Script>(*this);
}

void CrashCallCounter::Script(const Sender& sender) {
    if (sender.textEquals(kCrashCarScript)) ++crashCalls;
}

MechanismWorld::MechanismWorld() {
    crashes = world.createObject("CrashCalls")->addComponent<CrashCallCounter>();
}

engine::SceneObject* MechanismWorld::prop(const std::string& name, const engine::Vec3& position) {
    const engine::TemplateRef asset = scenes.templates().get(name);
    if (!asset) {
        ADD_FAILURE() << "no template " << name;
        return nullptr;
    }
    engine::SceneObject* copy = engine::spawn(world, asset, position);
    EXPECT_NE(copy, nullptr) << "template " << name << " did not build";
    return copy;
}

// Returns with the throttle still fully open. The default 10 s limit is 500 steps.
bool MechanismWorld::driveTo(const vehicle_testing::SpawnedCar& car, float x, float limit) {
    throttle(1.0f);
    for (int i = 0; i < static_cast<int>(limit * kStepsPerSecond); ++i) {
        steps(1);
        if (car.object->transform().worldPosition().x > x) return true;
    }
    return false;
}

engine::SceneObject* MechanismWorld::wall(float x, float height, engine::SceneObject* parent) {
    engine::SceneObject* block = world.createObject("Wall");
    if (parent != nullptr) block->transform().setParent(&parent->transform());
    // Set after parenting so that it holds in world space; half the height puts the wall's foot at
    // 0.
    block->transform().setWorldPosition({x, height / 2, 0.0f});
    block->addComponent<engine::BoxCollider>()->setSize({0.4f, height, 6.0f});
    return block;
}

}  // namespace level_testing
