/*
 * Gathers the registration of the level components in one call. registerLevelTypes adds
 * BarrelController and the hazard rule itself, then passes the same registry to the tween, script,
 * mechanism and placement groups. The rule links an object's name to the hazard table and reports
 * a hazard that has nothing to react with.
 */
#include "level/LevelTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/BarrelController.h"
#include "level/HazardKinds.h"
#include "level/LevelScriptTypes.h"
#include "level/MechanismTypes.h"
#include "level/PlacementTypes.h"
#include "level/TweenTypes.h"

namespace {

void checkHazardHasController(const engine::SceneObject& object,
                              std::vector<std::string>& problems) {
    const HazardKind* kind = hazardKindNamed(object.name());
    // A DangerZone stops here, since its reaction is None and it needs no controller; a Barrel
    // goes on to the component checks.
    if (kind == nullptr || kind->reaction != HazardReaction::BarrelController) return;
    // Without a collider nothing can touch it (a prop's group object, say).
    if (object.component<BarrelController>() != nullptr ||
        object.component<engine::Collider>() == nullptr)
        return;
    problems.push_back("named as a hazard ('" + object.name() +
                       "') but has no BarrelController; the car would pass it untouched");
}

}  // namespace

void registerLevelTypes(engine::TypeRegistry& registry) {
    engine::registerType<BarrelController>(registry, "BarrelController")
        .field("Activators", &BarrelController::Activators)
        .field("Deactivators", &BarrelController::Deactivators)
        .field("ObjectName", &BarrelController::ObjectName)
        .method("ProcessAction", &BarrelController::ProcessAction)
        .method("OnCheckPointReset", &BarrelController::OnCheckPointReset);
    // The rule is given as a plain function and adds its findings to the list it receives, so
    // several problems can be collected.
    registry.addObjectRule("hazard", checkHazardHasController);
    registerTweenTypes(registry);
    registerLevelScriptTypes(registry);
    registerMechanismTypes(registry);
    registerPlacementTypes(registry);
}
