#include "level/LevelTypes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/BarrelController.h"
#include "level/LevelScriptTypes.h"

namespace {

// The car's crash detection calls the BarrelController of the object whose
// collider it touched, when that object has one of these names.
constexpr std::array<std::string_view, 4> kHazardNames{"Barrel", "BreakableBox", "DeathBarrel",
                                                       "Bomb"};

void checkHazardHasController(const engine::SceneObject& object,
                              std::vector<std::string>& problems) {
    if (std::find(kHazardNames.begin(), kHazardNames.end(), object.name()) == kHazardNames.end())
        return;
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
    registry.addObjectRule("hazard", checkHazardHasController);
    registerLevelScriptTypes(registry);
}
