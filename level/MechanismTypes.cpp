#include "level/MechanismTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "level/ActivateAndDeactivate.h"
#include "level/CoinChecker.h"
#include "level/ConstantMotion.h"
#include "level/ContainerMover.h"
#include "level/ContainerMover1.h"
#include "level/Destroyer.h"
#include "level/LiftMechanics.h"
#include "level/MaterialRandomChanger.h"
#include "level/MoveToOriginalPosition.h"
#include "level/ObjectFollower.h"
#include "level/RailwayStunt.h"
#include "level/TransfromReset.h"
#include "level/coinControl.h"

namespace {

void registerMovingTypes(engine::TypeRegistry& registry) {
    engine::registerEnum<liftState>(registry, {{"UP", 0}, {"Down", 1}});
    engine::registerType<LiftMechanics>(registry, "LiftMechanics")
        .field("waitTime", &LiftMechanics::waitTime)
        .field("MovementSpeed", &LiftMechanics::MovementSpeed)
        .field("liftObject", &LiftMechanics::liftObject)
        .field("HeightLimits", &LiftMechanics::HeightLimits)
        .field("currentState", &LiftMechanics::currentState)
        .method("GoUp", &LiftMechanics::GoUp)
        .method("GoDown", &LiftMechanics::GoDown);
    engine::registerType<ContainerMover>(registry, "ContainerMover")
        .field("MovementDistance", &ContainerMover::MovementDistance)
        .method("SetPosition", &ContainerMover::SetPosition);
    engine::registerType<ContainerMover1>(registry, "ContainerMover1")
        .field("MovementDistance", &ContainerMover1::MovementDistance)
        .field("speed", &ContainerMover1::speed)
        .method("SetPosition", &ContainerMover1::SetPosition);
    engine::registerType<ConstantMotion>(registry, "ConstantMotion")
        .field("moveUnitsPerSecond", &ConstantMotion::moveUnitsPerSecond)
        .field("rotateDegreesPerSecond", &ConstantMotion::rotateDegreesPerSecond);
    engine::registerType<ObjectFollower>(registry, "ObjectFollower")
        .field("target", &ObjectFollower::target)
        .field("offset", &ObjectFollower::offset);
}

void registerGateTypes(engine::TypeRegistry& registry) {
    engine::registerType<RailwayStunt>(registry, "RailwayStunt")
        .field("Coin", &RailwayStunt::Coin)
        .field("Finish", &RailwayStunt::Finish)
        .method("Carcrash", &RailwayStunt::Carcrash);
    engine::registerType<CoinChecker>(registry, "CoinChecker")
        .field("inGameUIScript", &CoinChecker::inGameUIScript)
        .field("Finish", &CoinChecker::Finish)
        .method("Carcrash", &CoinChecker::Carcrash);
    engine::registerType<coinControl>(registry, "coinControl")
        .field("coinSpeed", &coinControl::coinSpeed)
        .field("playerTaransform", &coinControl::playerTaransform)
        .field("coinOriginalPosition", &coinControl::coinOriginalPosition);
}

void registerTidyingTypes(engine::TypeRegistry& registry) {
    engine::registerType<MoveToOriginalPosition>(registry, "MoveToOriginalPosition");
    engine::registerType<TransfromReset>(registry, "TransfromReset")
        .method("storeValues", &TransfromReset::storeValues)
        .method("ObjectResetPosition", &TransfromReset::ObjectResetPosition);
    engine::registerType<Destroyer>(registry, "Destroyer");
    engine::registerType<MaterialRandomChanger>(registry, "MaterialRandomChanger")
        .field("materials", &MaterialRandomChanger::materials);
    engine::registerType<ActivateAndDeactivate>(registry, "ActivateAndDeactivate")
        .field("ActivateSmoothFollow", &ActivateAndDeactivate::ActivateSmoothFollow)
        .field("DeactivateAnimator", &ActivateAndDeactivate::DeactivateAnimator)
        .method("ActivateDeactivate", &ActivateAndDeactivate::ActivateDeactivate);
}

}  // namespace

void registerMechanismTypes(engine::TypeRegistry& registry) {
    registerMovingTypes(registry);
    registerGateTypes(registry);
    registerTidyingTypes(registry);
}
