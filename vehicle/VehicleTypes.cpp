/*
 * Fills the type registry with the vehicle code's enumerations, records and behaviours. An entry
 * pairs a text name with a C++ type and, where wanted, hangs fields and methods on it by text and
 * member pointer. The text stands apart from the C++ name: renaming a member breaks the build
 * here, while altering a string compiles and changes the name that lookups see.
 */
#include "vehicle/VehicleTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "vehicle/Car.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarController.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CarHitSound.h"
#include "vehicle/CarRayControl.h"
#include "vehicle/CarSurfaceEffects.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/IsWheelsOnGround.h"
#include "vehicle/KeepInPlayPlane.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/SoundController.h"
#include "vehicle/WheelEffects.h"
#include "vehicle/WheelScript.h"
#include "vehicle/carEngineAudio.h"
#include "vehicle/soundTest.h"

void registerVehicleTypes(engine::TypeRegistry& registry) {
    using engine::registerEnum;
    using engine::registerType;

    // The numbers are written by hand beside the names, so they must follow the enumeration when
    // it changes. Zero reads as Idle; None is 4, not 0.
    registerEnum<PlayerStates>(
        registry, {{"Idle", 0}, {"Alive", 1}, {"Dead", 2}, {"Succeeded", 3}, {"None", 4}});
    // A drive type added to the enumeration has no name in the registry until it is listed here
    // too.
    registerEnum<CarDriveType>(
        registry, {{"FrontWheelDrive", 0}, {"RearWheelDrive", 1}, {"FourWheelDrive", 2}});
    registerEnum<SpeedType>(registry, {{"MPH", 0}, {"KPH", 1}});

    // The wheel collider, the running trail and the cached emitters have no entry: onCreate,
    // EmitTyreSmoke and smokeEmitters fill them at run time.
    registerType<WheelEffects>(registry, "WheelEffects")
        .field("skidTrailTemplate", &WheelEffects::skidTrailTemplate)
        .field("tyreSmoke", &WheelEffects::tyreSmoke)
        .field("PlayingAudio", &WheelEffects::PlayingAudio)
        .method("EmitTyreSmoke", &WheelEffects::EmitTyreSmoke)
        .method("EndSkidTrail", &WheelEffects::EndSkidTrail);

    // The stage, the renderer and the fade times are private to the trail and are not exposed.
    registerType<SkidTrail>(registry, "SkidTrail")
        .field("persistTime", &SkidTrail::persistTime)
        .field("fadeDuration", &SkidTrail::fadeDuration)
        .field("startAlpha", &SkidTrail::startAlpha);

    // The m_ prefix is part of each registered name, so text that names one of these fields must
    // carry it.
    registerType<CarController>(registry, "CarController")
        .field("m_CarDriveType", &CarController::m_CarDriveType)
        .field("m_WheelColliders", &CarController::m_WheelColliders)
        .field("m_WheelMeshes", &CarController::m_WheelMeshes)
        .field("m_WheelEffects", &CarController::m_WheelEffects)
        .field("m_CentreOfMassOffset", &CarController::m_CentreOfMassOffset)
        .field("m_TractionControl", &CarController::m_TractionControl)
        .field("m_FullTorqueOverAllWheels", &CarController::m_FullTorqueOverAllWheels)
        .field("m_ReverseTorque", &CarController::m_ReverseTorque)
        .field("m_MaxHandbrakeTorque", &CarController::m_MaxHandbrakeTorque)
        .field("m_Downforce", &CarController::m_Downforce)
        .field("m_SpeedType", &CarController::m_SpeedType)
        .field("m_Topspeed", &CarController::m_Topspeed)
        .field("m_RevRangeBoundary", &CarController::m_RevRangeBoundary)
        .field("m_SlipLimit", &CarController::m_SlipLimit)
        .field("m_BrakeTorque", &CarController::m_BrakeTorque);

    // Registered by name alone: this entry exposes no field or method.
    registerType<CarUpgrades>(registry, "CarUpgrades");
    // currentState, NitrousAmount and ChangeToDeadState appear again under Car. Each entry points
    // at its own class's member, so changing one registration leaves the other as it was.
    registerType<CarUserControl>(registry, "CarUserControl")
        .field("currentState", &CarUserControl::currentState)
        .field("NitrousAmount", &CarUserControl::NitrousAmount)
        .field("CoinEffect", &CarUserControl::CoinEffect)
        .field("skin", &CarUserControl::skin)
        .method("ChangeToDeadState", &CarUserControl::ChangeToDeadState)
        .method("blurEnable", &CarUserControl::blurEnable);

    registerType<CollisionHandler>(registry, "CollisionHandler")
        .field("hitParticleTemplate", &CollisionHandler::hitParticleTemplate)
        .field("explosionTemplate", &CollisionHandler::explosionTemplate)
        .method("CreateExplosion", &CollisionHandler::CreateExplosion)
        .method("Carcrash", &CollisionHandler::Carcrash)
        .method("DeathBarrelFollowUp", &CollisionHandler::DeathBarrelFollowUp)
        .method("ResetAngularDrag", &CollisionHandler::ResetAngularDrag)
        .method("SlowAfterExplosion", &CollisionHandler::SlowAfterExplosion);

    registerType<soundTest>(registry, "soundTest");

    // CollisionHandler registers a Carcrash as well; the type each is registered under tells the
    // two apart.
    registerType<CarCrashScript>(registry, "CarCrashScript")
        .method("Carcrash", &CarCrashScript::Carcrash);
    registerType<CarHitSound>(registry, "CarHitSound");
    registerType<CarSurfaceEffects>(registry, "CarSurfaceEffects")
        .field("wheels", &CarSurfaceEffects::wheels)
        .field("dust", &CarSurfaceEffects::dust)
        .field("landingPuff", &CarSurfaceEffects::landingPuff)
        .field("scrapeSparks", &CarSurfaceEffects::scrapeSparks);
    registerType<IsWheelsOnGround>(registry, "IsWheelsOnGround")
        .field("colliders", &IsWheelsOnGround::colliders)
        .field("Skidmarks", &IsWheelsOnGround::Skidmarks);
    // Order within these lists matters: WheelScript pairs main wheels 0 and 1 with the front
    // duplicates and 2 and 3 with the rear ones.
    registerType<WheelScript>(registry, "WheelScript")
        .field("WheelsFront", &WheelScript::WheelsFront)
        .field("WheelsRear", &WheelScript::WheelsRear)
        .field("MainWheels", &WheelScript::MainWheels);

    registerType<CarCheckPoint>(registry, "CarCheckPoint")
        .method("ResetCarToCheckPoint", &CarCheckPoint::ResetCarToCheckPoint);

    // A plain record, not a behaviour: it is the element type of SingleShotSounds in
    // SoundController. A volume that is not set stays at 0.5, and an empty clip makes the entry
    // silent.
    registerType<SoundsAndName>(registry, "SoundsAndName")
        .field("name", &SoundsAndName::name)
        .field("clip", &SoundsAndName::clip)
        .field("volume", &SoundsAndName::volume);
    // rampCoinVolume schedules and cancels resetCoinSound by this same text, so the strings must
    // change together. originalCoinSound has no entry, since onEnable takes it from the coin
    // entry's volume.
    registerType<SoundController>(registry, "SoundController")
        .field("audioSources", &SoundController::audioSources)
        .field("loopSounds", &SoundController::loopSounds)
        .field("SingleShotSounds", &SoundController::SingleShotSounds)
        .method("resetCoinSound", &SoundController::resetCoinSound);
    // Only the clip name is exposed; onFirstFrame looks up the rigid body and the audio source
    // itself and overwrites whatever those two references held.
    registerType<carEngineAudio>(registry, "carEngineAudio")
        .field("EngineSound", &carEngineAudio::EngineSound);

    registerType<Car>(registry, "Car")
        .field("currentState", &Car::currentState)
        .field("maxTorque", &Car::maxTorque)
        .field("brakeForce", &Car::brakeForce)
        .field("centerOfMass", &Car::centerOfMass)
        .field("fire", &Car::fire)
        .field("wheelColliders", &Car::wheelColliders)
        .field("tireMeshes", &Car::tireMeshes)
        .field("NitrousSpeed", &Car::NitrousSpeed)
        .field("NitrousAmount", &Car::NitrousAmount)
        .field("NitrousDecrement", &Car::NitrousDecrement)
        .method("ChangeToDeadState", &Car::ChangeToDeadState);
    // The spellings FrontRaytranfrom and BackRayTransfrom are part of the registered names, so
    // text must use them letter for letter.
    registerType<CarRayControl>(registry, "CarRayControl")
        .field("FrontRaytranfrom", &CarRayControl::FrontRaytranfrom)
        .field("BackRayTransfrom", &CarRayControl::BackRayTransfrom)
        .field("DrawRayLength", &CarRayControl::DrawRayLength)
        .field("InAirRotationSpeed", &CarRayControl::InAirRotationSpeed)
        .field("Playeranimator", &CarRayControl::Playeranimator);
    registerType<KeepInPlayPlane>(registry, "KeepInPlayPlane");
}
