#include "vehicle/CrashTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/RegistryBuilder.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CarHitSound.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/EffectLifetime.h"
#include "vehicle/ExplosionGuard.h"
#include "vehicle/IsWheelsOnGround.h"
#include "vehicle/WheelScript.h"
#include "vehicle/dotTest.h"

namespace {

void checkCheckPointHasMarker(const engine::GameObject& object, std::vector<std::string>& problems) {
    if (object.name().find("CHECKPOINT") == std::string::npos || object.transform().childCount() > 0) return;
    problems.push_back("a checkpoint needs a child object marking where the car is put back");
}

}  // namespace

void registerCrashTypes(engine::TypeRegistry& registry) {
    engine::registerType<CollisionHandler>(registry, "CollisionHandler")
        .field("hitParticleTemplate", &CollisionHandler::hitParticleTemplate)
        .field("explosionTemplate", &CollisionHandler::explosionTemplate)
        .field("lastHitParticleTime", &CollisionHandler::lastHitParticleTime)
        .method("CreateExplosion", &CollisionHandler::CreateExplosion)
        .method("Carcrash", &CollisionHandler::Carcrash)
        .method("RestoreAngularDrag", &CollisionHandler::RestoreAngularDrag)
        .method("DeathBarrelFollowUp", &CollisionHandler::DeathBarrelFollowUp)
        .method("DriftAtUnitSpeed", &CollisionHandler::DriftAtUnitSpeed);
    engine::registerType<ExplosionGuard>(registry, "ExplosionGuard");
    engine::registerType<EffectLifetime>(registry, "EffectLifetime").field("lifetime", &EffectLifetime::lifetime);
    engine::registerType<CarCrashScript>(registry, "CarCrashScript")
        .field("worldDirection", &CarCrashScript::worldDirection)
        .field("carDirection", &CarCrashScript::carDirection)
        .field("dotProduct", &CarCrashScript::dotProduct)
        .field("isFliped", &CarCrashScript::isFliped)
        .field("lastCheckedtime", &CarCrashScript::lastCheckedtime)
        .method("Carcrash", &CarCrashScript::Carcrash);
    engine::registerType<CarHitSound>(registry, "CarHitSound")
        .field("TimeOnGround", &CarHitSound::TimeOnGround);
    engine::registerType<IsWheelsOnGround>(registry, "IsWheelsOnGround")
        .field("colliders", &IsWheelsOnGround::colliders)
        .field("timeTicks", &IsWheelsOnGround::timeTicks)
        .field("StartPoin", &IsWheelsOnGround::StartPoin)
        .field("Skidmarks", &IsWheelsOnGround::Skidmarks)
        .field("isstartpointonce", &IsWheelsOnGround::isstartpointonce);
    engine::registerType<WheelScript>(registry, "WheelScript")
        .field("WheelsFront", &WheelScript::WheelsFront)
        .field("WheelsRear", &WheelScript::WheelsRear)
        .field("MainWheels", &WheelScript::MainWheels);
    engine::registerType<dotTest>(registry, "dotTest")
        .field("worldDirection", &dotTest::worldDirection)
        .field("isFliped", &dotTest::isFliped);
    engine::registerType<CarCheckPoint>(registry, "CarCheckPoint")
        .field("currentCheckPoint", &CarCheckPoint::currentCheckPoint)
        .field("startDrag", &CarCheckPoint::startDrag)
        .field("checkPointCount", &CarCheckPoint::checkPointCount)
        .method("ResetCarToCheckPoint", &CarCheckPoint::ResetCarToCheckPoint);
    registry.addObjectRule("checkpoint", checkCheckPointHasMarker);
}
