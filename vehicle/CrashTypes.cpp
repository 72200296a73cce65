/*
 * Puts three helper behaviours into the type registry under their names, with the fields that
 * scene data may set, and adds an object rule that reports a checkpoint without a child.
 */
#include "vehicle/CrashTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "vehicle/EffectLifetime.h"
#include "vehicle/ExplosionGuard.h"
#include "vehicle/dotTest.h"

namespace {

void checkCheckPointHasMarker(const engine::SceneObject& object,
                              std::vector<std::string>& problems) {
    // The match is case-sensitive and on any part of the name: "CHECKPOINT_2" is checked,
    // "Checkpoint" is not. One child of any kind satisfies the rule.
    if (object.name().find("CHECKPOINT") == std::string::npos ||
        object.transform().childCount() > 0)
        return;
    problems.push_back("a checkpoint needs a child object marking where the car is put back");
}

}  // namespace

void registerCrashTypes(engine::TypeRegistry& registry) {
    // The crash behaviours themselves are registered with the rest of the car.
    engine::registerType<ExplosionGuard>(registry, "ExplosionGuard");
    engine::registerType<EffectLifetime>(registry, "EffectLifetime")
        .field("lifetime", &EffectLifetime::lifetime);
    engine::registerType<dotTest>(registry, "dotTest")
        .field("worldDirection", &dotTest::worldDirection)
        .field("isFliped", &dotTest::isFliped);
    registry.addObjectRule("checkpoint", checkCheckPointHasMarker);
}
